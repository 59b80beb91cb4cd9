#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace linecalc {

// The kinds of quantity that carry a unit list. Each family has one base unit
// in which the calculator state keeps its values:
//   Length            metre
//   Frequency         hertz
//   PerLength         per metre (conductivity in S/m, loss in dB/m)
//   ElectricalLength  degree
//   Propagation       degree per metre
enum class UnitFamily { Length, Frequency, PerLength, ElectricalLength, Propagation };

// Unit index: the position of the selected item in a unit list counted from
// 0, or -1 when nothing is selected.
inline constexpr int kNoUnitSelected = -1;

// Item texts of the unit lists, index 0 first. PerLength has two lists that
// share one factor table: conductivity and loss.
inline constexpr std::array<std::string_view, 6> kLengthUnitItems{"um", "mm",  "cm",
                                                                  "m",  "mil", "inch"};
inline constexpr std::array<std::string_view, 4> kFrequencyUnitItems{"Hz", "KHz", "MHz", "GHz"};
inline constexpr std::array<std::string_view, 6> kConductivityUnitItems{"S/um", "S/mm",  "S/cm",
                                                                        "S/m",  "S/mil", "S/inch"};
inline constexpr std::array<std::string_view, 6> kLossUnitItems{"dB/um", "dB/mm",  "dB/cm",
                                                                "dB/m",  "dB/mil", "dB/inch"};
inline constexpr std::array<std::string_view, 2> kElectricalLengthUnitItems{"deg", "rad"};
inline constexpr std::array<std::string_view, 12> kPropagationUnitItems{
    "deg/um", "deg/mm", "deg/cm", "deg/m", "deg/mil", "deg/inch",
    "rad/um", "rad/mm", "rad/cm", "rad/m", "rad/mil", "rad/inch"};

// The factors that turn a value in the unit at each index into the family's
// base unit, index 0 first.
std::span<const double> UnitFactors(UnitFamily family);

// The text shown when a conversion meets an index that names no unit.
std::string_view InvalidUnitMessage(UnitFamily family);

// The factor of the unit at `index`, or nothing when the index names no unit
// of the family (for instance -1, nothing selected).
std::optional<double> UnitFactor(UnitFamily family, int index);

// The index of the item whose text is exactly `text`, or kNoUnitSelected.
int FindUnitIndex(std::span<const std::string_view> items, std::string_view text);

}  // namespace linecalc
