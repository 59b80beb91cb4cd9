#pragma once

#include "calculator/core/placement.h"
#include "window/calculator_names.h"

class QWidget;

namespace zolmer {

// Where the main window is now: its state, the top-left corner of its frame
// and its outer size.
WindowPlacement PlacementOf(const QWidget& window);

// Applies a restored placement: the window state, and, unless the window
// was maximised, its top-left corner. A corner that would put the window's
// title bar on no screen (a screen that has since gone, for instance) is not
// applied, so the window stays where it can be reached.
void ApplyPlacement(QWidget& window, const WindowPlacement& placement);

}  // namespace zolmer
