#pragma once

#include <functional>

#include "calculator/core/materials.h"
#include "window/calculator_names.h"

class QMenu;
class QString;

namespace zolmer {

class TCalc1;

// The menus of the material presets, for the entry fields' context menus and
// the menu bar. Their mnemonics differ from those of the standard editing
// entries beside them.
inline constexpr char kSubstratePresetsTitle[] = "&Substrate presets";
inline constexpr char kConductorPresetsTitle[] = "Co&nductor presets";

// Adds a "Substrate presets" submenu to `menu`, one entry per substrate
// preset with its dielectric constant and loss tangent; choosing one calls
// `chosen`. Returns the submenu.
QMenu* AddSubstratePresets(QMenu& menu, const std::function<void(const SubstratePreset&)>& chosen);

// Adds a "Conductor presets" submenu to `menu`, one entry per conductor with
// its conductivity; choosing one calls `chosen`. Returns the submenu.
QMenu* AddConductorPresets(QMenu& menu, const std::function<void(const Conductor&)>& chosen);

// Adds both preset submenus to `menu`, the menu bar's materials menu; a
// choice fills the fields of `calculator`. The conductor presets are offered
// only while the conductivity field is shown.
void AddMaterialPresets(QMenu& menu, TCalc1& calculator);

// The text of a menu entry: `name` with its ampersands doubled, so that none
// becomes a mnemonic, and `values` in the entry's right-hand column.
QString PresetEntryText(std::string_view name, const std::string& values);

}  // namespace zolmer
