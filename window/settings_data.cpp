#include "window/settings_data.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "calculator/core/ascii_case.h"

namespace linecalc {
namespace {

template <typename Table>
std::size_t IndexOfKey(const Table& table, std::string_view key) {
  const auto found = std::find_if(table.begin(), table.end(), [key](const auto& row) {
    return EqualIgnoringAsciiCase(row.key, key);
  });
  if (found == table.end()) throw std::out_of_range("Unknown settings key " + std::string(key));
  return static_cast<std::size_t>(found - table.begin());
}

}  // namespace

Settings Settings::Defaults() {
  Settings settings;
  for (std::size_t i = 0; i < kEditFieldSettings.size(); ++i) {
    settings.editTexts[i] = std::string(kEditFieldSettings[i].defaultText);
  }
  for (std::size_t i = 0; i < kUnitFieldSettings.size(); ++i) {
    settings.unitIndices[i] = kUnitFieldSettings[i].defaultIndex;
  }
  return settings;
}

std::string& Settings::EditText(std::string_view key) {
  return editTexts[IndexOfKey(kEditFieldSettings, key)];
}

const std::string& Settings::EditText(std::string_view key) const {
  return editTexts[IndexOfKey(kEditFieldSettings, key)];
}

int& Settings::UnitIndex(std::string_view key) {
  return unitIndices[IndexOfKey(kUnitFieldSettings, key)];
}

int Settings::UnitIndex(std::string_view key) const {
  return unitIndices[IndexOfKey(kUnitFieldSettings, key)];
}

}  // namespace linecalc
