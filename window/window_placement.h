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
// window is shown. The frame is kept whole on one screen (moved, and made
// smaller when its size is restored too), so the window stays where it can
// be reached after a screen has gone or the scale has changed.
void ApplyPlacement(QWidget& window, const WindowPlacement& placement,
                    RestoredSize size = RestoredSize::Kept);

// Whether a placement applied to `window` is still being kept against the
// window manager's first moves; once it is not, the window is where it
// stays until it is moved.
bool PlacementSettling(const QWidget& window);

}  // namespace zolmer
