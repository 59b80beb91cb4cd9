#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "calculator/core/entry_check.h"
#include "calculator/core/unit_family.h"

namespace pravelt_cli {

// Every quantity the program reads or prints.
enum class Quantity {
  Width,
  Gap,
  Height,
  Thickness,
  Er,
  Tand,
  Cond,
  Freq,
  Length,
  Z0,
  ELength,
  Eeff,
  Loss,
  Beta,
  Fc,
  LambdaS,
  // The field solver's further dimensions (pravelt field only).
  Spacing,
  HeightAbove,
  GroundWidth,
  MaskThickness,
  MaskEr,
  MaskTand,
  MaskOverTrace,
  MaskOnSides,
  TopWidth,
  EtchFactor,
  CoverHeight,
  CoverEr,
  CoverTand,
  Offset,
  Diameter,
  OuterDiameter,
  SleeveThickness,
  SleeveEr,
  SleeveTand,
};

inline constexpr std::size_t kQuantityCount = 35;

struct QuantityInfo {
  Quantity quantity;
  std::string_view key;      // option name without dashes, column and JSON key
  std::string_view caption;  // row caption of the readable table
  std::string_view label;    // the window's label in entry messages ("Width")
  // The unit family and the item texts of its unit list; quantities without
  // a unit list have no family and no items.
  std::optional<linecalc::UnitFamily> family;
  std::span<const std::string_view> units;
  linecalc::LowerBound bound;
  // The unit shown in the readable table for a quantity without a unit list
  // ("Ohm" for the impedance), empty otherwise.
  std::string_view fixedUnit;
};

const QuantityInfo& Info(Quantity quantity);

// The quantity whose key is `key`, or nothing.
std::optional<Quantity> FindQuantity(std::string_view key);

constexpr std::size_t IndexOf(Quantity quantity) { return static_cast<std::size_t>(quantity); }

}  // namespace pravelt_cli
