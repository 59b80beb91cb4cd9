#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/core/placement.h"
#include "calculator/lines/line_catalog.h"
#include "calculator/lines/shared_entries.h"

namespace linecalc {

// Sections of the settings file, in the order they are read and written.
inline constexpr std::string_view kPositionsSection = "Positions";
inline constexpr std::string_view kTabSection = "TabPos";
inline constexpr std::string_view kEditFieldsSection = "EditFields";
inline constexpr std::string_view kUnitFieldsSection = "UnitFields";

inline constexpr std::string_view kTabKey = "Tab";
inline constexpr std::string_view kMainWindowKey = "Form1";
// The "Positions" value that applies no placement.
inline constexpr std::string_view kDefaultPlacementText = "Default";

struct EditFieldSetting {
  std::string_view key;
  std::string_view defaultText;
};

struct UnitFieldSetting {
  std::string_view key;      // written under this key
  std::string_view readKey;  // read under this key (keys match without regard to case)
  int defaultIndex;
};

// The main window's fields in file order: the dimensions of every line type
// (from the line catalogue), then the shared fields. The window binds each
// key to the control of the same index in kEditFieldControls and
// kUnitListControls (settings_binding.h).
namespace settings_lists {

inline constexpr std::size_t kUnitFieldCount = kDimensionEntryCount + kSharedUnitListCount;

constexpr std::array<EditFieldSetting, kDimensionEntryCount + kSharedEntries.size()> EditFields() {
  std::array<EditFieldSetting, kDimensionEntryCount + kSharedEntries.size()> fields{};
  std::size_t index = 0;
  for (std::size_t i = 0; i < kDimensionEntryCount; ++i) {
    fields[index++] = {kDimensionKeys[i].View(), kAllDimensions[i]->firstStartText};
  }
  for (const SharedEntryRow& entry : kSharedEntries) {
    fields[index++] = {entry.key, entry.firstStartText};
  }
  return fields;
}

constexpr std::array<UnitFieldSetting, kUnitFieldCount> UnitFields() {
  std::array<UnitFieldSetting, kUnitFieldCount> fields{};
  std::size_t index = 0;
  for (std::size_t i = 0; i < kDimensionEntryCount; ++i) {
    fields[index++] = {kDimensionKeys[i].View(), kDimensionUnitReadKeys[i].View(),
                       kAllDimensions[i]->firstStartUnit};
  }
  for (const SharedEntryRow& entry : kSharedEntries) {
    if (entry.HasUnitList()) fields[index++] = {entry.key, entry.key, entry.firstStartUnit};
  }
  return fields;
}

}  // namespace settings_lists

// Edit fields in file order. A first start shows a 100 um microstrip on a
// 100 um substrate with er 12.9 at 10 GHz.
inline constexpr std::array kEditFieldSettings = settings_lists::EditFields();

// Unit lists in file order. Index 0 is "um" for lengths; frequency defaults
// to "GHz" and conductivity to "S/m".
inline constexpr std::array kUnitFieldSettings = settings_lists::UnitFields();

// Everything the settings file remembers, as plain data: the window fills it
// from its controls before saving and applies it after loading.
struct Settings {
  // Nothing means "Default": no placement is applied.
  std::optional<WindowPlacement> placement;
  // The open notebook page; the window ignores a page outside its range.
  int tabIndex = 0;
  // Field texts and selected unit indices in the order of the tables above.
  std::array<std::string, kEditFieldSettings.size()> editTexts;
  std::array<int, kUnitFieldSettings.size()> unitIndices{};

  // The settings of a first start.
  static Settings Defaults();

  // The text or unit index under a key of the tables (matched without regard
  // to case). An unknown key is a programming error: std::out_of_range.
  std::string& EditText(std::string_view key);
  const std::string& EditText(std::string_view key) const;
  int& UnitIndex(std::string_view key);
  int UnitIndex(std::string_view key) const;

  friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace linecalc
