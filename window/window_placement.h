#pragma once

#include "calculator/core/placement.h"
#include "window/calculator_names.h"

class QWidget;

namespace zolmer {

// Where a window is now: its state, the top-left corner of its frame (the
// window manager's decoration included) and its outer size.
WindowPlacement PlacementOf(const QWidget& window);

// Whether restoring a placement sets the window's size too (a window whose
// size follows its contents keeps its own).
enum class RestoredSize { Kept, Saved };

// Applies a restored placement: the window state, and, unless the window
// was maximised, the frame's top-left corner (and its size when `size` says
// so). The saved corner is the frame's, so the client area goes inside the
// decoration the window manager draws; until the window manager has drawn it
// (its size is unknown before the window is shown) the placement is applied
// again whenever the window moves or resizes, for a short while after the
// window is shown. A frame whose title bar would be on no screen is moved
// onto one, so the window stays where it can be reached.
void ApplyPlacement(QWidget& window, const WindowPlacement& placement,
                    RestoredSize size = RestoredSize::Kept);

}  // namespace zolmer
