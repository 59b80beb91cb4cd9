#pragma once

#include <array>
#include <string_view>

#include "calculator/core/settings_data.h"
#include "window/calculator_names.h"

namespace zolmer {

// The edit field of each "EditFields" key, in the order of the settings
// file.
inline constexpr std::array<std::string_view, kEditFieldSettings.size()> kEditFieldControls{
    "widthEditM",   "heightEditM", "thickEditM",  "widthEditSp",  "heightEditSp", "thickEditSp",
    "widthEditC",   "gapEditC",    "heightEditC", "thickEditC",   "widthEditCg",  "gapEditCg",
    "heightEditCg", "thickEditCg", "gapEditSl",   "heightEditSl", "freqEdit",     "condEdit",
    "lengthEdit",   "lossTanEdit", "erEdit",      "eLengthEdit",  "betaEdit",     "lossEdit",
    "impedEdit",    "effEdit",
};

// The unit list of each "UnitFields" key, in the order of the settings file.
inline constexpr std::array<std::string_view, kUnitFieldSettings.size()> kUnitListControls{
    "widthUnitM",   "heightUnitM", "thickUnitM",  "widthUnitSp",  "heightUnitSp", "thickUnitSp",
    "widthUnitC",   "gapUnitC",    "heightUnitC", "thickUnitC",   "widthUnitCg",  "gapUnitCg",
    "heightUnitCg", "thickUnitCg", "gapUnitSl",   "heightUnitSl", "freqUnit",     "condUnit",
    "lengthUnit",   "eLenUnit",    "betaUnit",    "lossUnit",
};

}  // namespace zolmer
