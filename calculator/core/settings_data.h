#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/core/placement.h"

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

// Edit fields in file order: the dimensions of the five line types, the line
// parameters and the electrical characteristics. A first start shows a
// 100 um microstrip on a 100 um substrate with er 12.9 at 10 GHz.
inline constexpr std::array<EditFieldSetting, 26> kEditFieldSettings{{
    {"WidthM", "100"},   {"HeightM", "100"}, {"ThickM", "1"},    {"WidthSp", "20"},
    {"HeightSp", "100"}, {"ThickSp", "1"},   {"WidthC", "10"},   {"GapC", "10"},
    {"HeightC", "100"},  {"ThickC", "1.0"},  {"WidthCg", "10"},  {"GapCg", "10"},
    {"HeightCg", "100"}, {"ThickCg", "1.0"}, {"GapSl", "100"},   {"HeightSl", "1000"},
    {"Freq", "10"},      {"Cond", "4.1E7"},  {"Length", "1000"}, {"LossTan", "0.0005"},
    {"Er", "12.9"},      {"ELength", "1.0"}, {"Beta", "1.0"},    {"Loss", "0.0"},
    {"Imped", "50.0"},   {"Eff", "1.0"},
}};

struct UnitFieldSetting {
  std::string_view key;      // written under this key
  std::string_view readKey;  // read under this key (keys match without regard to case)
  int defaultIndex;
};

// Unit lists in file order. Index 0 is "um" for lengths; frequency defaults
// to "GHz" and conductivity to "S/m".
inline constexpr std::array<UnitFieldSetting, 22> kUnitFieldSettings{{
    {"WidthM", "WidthM", 0},     {"HeightM", "HeightM", 0},   {"ThickM", "ThickM", 0},
    {"WidthSp", "WidthSP", 0},   {"HeightSp", "HeightSp", 0}, {"ThickSp", "ThickSp", 0},
    {"WidthC", "WidthC", 0},     {"GapC", "GapC", 0},         {"HeightC", "HeightC", 0},
    {"ThickC", "ThickC", 0},     {"WidthCg", "WidthCg", 0},   {"GapCg", "GapCg", 0},
    {"HeightCg", "HeightCg", 0}, {"ThickCg", "ThickCg", 0},   {"GapSl", "GapSl", 0},
    {"HeightSl", "HeightSl", 0}, {"Freq", "Freq", 3},         {"Cond", "Cond", 3},
    {"Length", "Length", 0},     {"ELength", "ELength", 0},   {"Beta", "Beta", 0},
    {"Loss", "Loss", 0},
}};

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
