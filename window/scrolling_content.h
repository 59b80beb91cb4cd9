#pragma once

class QWidget;

namespace zolmer {

// Fills `window` with a scroll area and returns the widget inside it, on
// which the window lays out its controls: on a screen too small for them the
// window can still be made to fit, and scroll bars reach what it hides.
QWidget& ScrollingContent(QWidget& window);

}  // namespace zolmer
