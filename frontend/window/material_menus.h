#pragma once

#include <functional>

#include "core/materials.h"

class QMenu;
class QString;

namespace zolmer {

// The menus of the material presets, for the entry fields' context menus and
// the menu bar.
inline constexpr char kSubstratePresetsTitle[] = "Substrate presets";
inline constexpr char kConductorPresetsTitle[] = "Conductor presets";

// Adds a "Substrate presets" submenu to `menu`, one entry per substrate
// preset with its dielectric constant and loss tangent; choosing one calls
// `chosen`. Returns the submenu.
QMenu* AddSubstratePresets(QMenu& menu, const std::function<void(const SubstratePreset&)>& chosen);

// Adds a "Conductor presets" submenu to `menu`, one entry per conductor with
// its conductivity; choosing one calls `chosen`. Returns the submenu.
QMenu* AddConductorPresets(QMenu& menu, const std::function<void(const Conductor&)>& chosen);

// The text of a menu entry: `name` with its ampersands doubled, so that none
// becomes a mnemonic, and `values` in the entry's right-hand column.
QString PresetEntryText(std::string_view name, const std::string& values);

}  // namespace zolmer
