#pragma once

#include <string_view>

class QWidget;

namespace zolmer {

// Gives the tool window titled `title` the placement (frame position and
// size) it had when it was last hidden, kept as "Placement" in the settings
// file's section named by the title without spaces, and saves its placement
// there each time it is hidden.
void KeepToolPlacement(QWidget& window, std::string_view title);

}  // namespace zolmer
