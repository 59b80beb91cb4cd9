#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "window/calculator_names.h"
#include "window/settings_data.h"

namespace zolmer {

namespace binding_lists {

constexpr std::array<std::string_view, kEditFieldSettings.size()> EditControls() {
  std::array<std::string_view, kEditFieldSettings.size()> names{};
  std::size_t index = 0;
  for (const JoinedName& name : kDimensionEditNames) names[index++] = name.View();
  for (const SharedEntryRow& entry : kSharedEntries) names[index++] = entry.edit;
  return names;
}

constexpr std::array<std::string_view, kUnitFieldSettings.size()> UnitListControls() {
  std::array<std::string_view, kUnitFieldSettings.size()> names{};
  std::size_t index = 0;
  for (const JoinedName& name : kDimensionUnitListNames) names[index++] = name.View();
  for (const SharedEntryRow& entry : kSharedEntries) {
    if (entry.HasUnitList()) names[index++] = entry.unitList;
  }
  return names;
}

}  // namespace binding_lists

// The edit field of each "EditFields" key, in the order of the settings
// file.
inline constexpr std::array kEditFieldControls = binding_lists::EditControls();

// The unit list of each "UnitFields" key, in the order of the settings file.
inline constexpr std::array kUnitListControls = binding_lists::UnitListControls();

}  // namespace zolmer
