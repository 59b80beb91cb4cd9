#pragma once

#include <QSize>

class QWidget;

namespace zolmer {

// Fills `window` with a scroll area and returns the widget inside it, on
// which the window lays out its controls: on a screen too small for them the
// window can still be made to fit, and scroll bars reach what it hides.
QWidget& ScrollingContent(QWidget& window);

// Room kept on the screen for a window manager's decoration: a border on
// each side and a title bar.
inline constexpr QSize kDecorationRoom(8, 34);

// Gives `window` (laid out on ScrollingContent) the size of all its content
// where its screen's free area, less a decoration, has room for it, and the
// most that area allows where it has not. Without it a window opens no
// larger than two thirds of its screen, and scrolls what it could show.
void OpenShowingAllContent(QWidget& window);

}  // namespace zolmer
