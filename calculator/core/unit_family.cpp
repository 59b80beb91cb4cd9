#include "calculator/core/unit_family.h"

#include <algorithm>
#include <cstddef>

namespace linecalc {
namespace {

// Every factor is the decimal of the unit table as written; none is derived
// from another (so "per inch" and "rad/m" keep their own last digits). A unit
// equal to the base unit has the factor 1, which passes the value unchanged.
constexpr std::array<double, 6> kLengthFactors{0.000001, 0.001, 0.01, 1.0, 2.54e-5, 0.0254};

constexpr std::array<double, 4> kFrequencyFactors{1.0, 1000.0, 1000000.0, 1000000000.0};

constexpr std::array<double, 6> kPerLengthFactors{1000000.0,         1000.0,           100.0, 1.0,
                                                  39370.07874015748, 39.37007874015747};

constexpr std::array<double, 2> kElectricalLengthFactors{1.0, 57.29577951308232};

constexpr std::array<double, 12> kPropagationFactors{1000000.0,
                                                     1000.0,
                                                     100.0,
                                                     1.0,
                                                     39370.07874015748,
                                                     39.37007874015747,
                                                     57295779.51308233,
                                                     57295.77951308232,
                                                     5729.577951308232,
                                                     57.29577951308232,
                                                     2255739.350908753,
                                                     2255.739350908753};

}  // namespace

std::span<const double> UnitFactors(UnitFamily family) {
  switch (family) {
    case UnitFamily::Length: return kLengthFactors;
    case UnitFamily::Frequency: return kFrequencyFactors;
    case UnitFamily::PerLength: return kPerLengthFactors;
    case UnitFamily::ElectricalLength: return kElectricalLengthFactors;
    case UnitFamily::Propagation: return kPropagationFactors;
  }
  return {};
}

std::string_view InvalidUnitMessage(UnitFamily family) {
  switch (family) {
    case UnitFamily::Length: return "Invalid Length Unit";
    case UnitFamily::Frequency: return "Invalid Frequency Unit";
    case UnitFamily::PerLength: return "Invalid Inv. Len. Unit";
    case UnitFamily::ElectricalLength: return "Invalid ELength Unit";
    case UnitFamily::Propagation: return "Invalid Prop. Unit";
  }
  return {};
}

std::optional<double> UnitFactor(UnitFamily family, int index) {
  const std::span<const double> factors = UnitFactors(family);
  if (index < 0 || static_cast<std::size_t>(index) >= factors.size()) {
    return std::nullopt;
  }
  return factors[static_cast<std::size_t>(index)];
}

int FindUnitIndex(std::span<const std::string_view> items, std::string_view text) {
  const auto found = std::find(items.begin(), items.end(), text);
  return found == items.end() ? kNoUnitSelected : static_cast<int>(found - items.begin());
}

}  // namespace linecalc
