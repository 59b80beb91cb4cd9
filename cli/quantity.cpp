/*
 * Holds one constant table that describes each quantity: its key, its display texts, its units and
 * the lower bound for its entries. Info reaches a row directly by the enumerator's value, while
 * FindQuantity goes the other way and searches the rows for a key. Direct indexing works only
 * while the rows stand in the order of the enum, so a compile-time check guards that order.
 * Nothing here changes at run time, so the lookups share no mutable state.
 */
#include "cli/quantity.h"

#include <array>
#include <limits>

namespace pravelt_cli {
namespace {

using linecalc::kAboveZero;
using linecalc::kAnySign;
using linecalc::kOneOrAbove;
using linecalc::kZeroOrAbove;
using linecalc::UnitFamily;


// Results are never read from text; their bound is the one the window uses
// when it reads its result fields back.
constexpr std::array<QuantityInfo, kQuantityCount> kQuantities{{
    {Quantity::Width, "width", "Width", "Width", UnitFamily::Length, linecalc::kLengthUnitItems,
     kAboveZero, ""},
    {Quantity::Gap, "gap", "Gap", "Gap", UnitFamily::Length, linecalc::kLengthUnitItems, kAboveZero,
     ""},
    {Quantity::Height, "height", "Height", "Height", UnitFamily::Length, linecalc::kLengthUnitItems,
     kAboveZero, ""},
    {Quantity::Thickness, "thickness", "Thickness", "Thickness", UnitFamily::Length,
     linecalc::kLengthUnitItems, kZeroOrAbove, ""},
    {Quantity::Er,
     "er",
     "Dielectric constant",
     "Dielectric Constant",
     std::nullopt,
     {},
     kOneOrAbove,
     ""},
    {Quantity::Tand, "tand", "Loss tangent", "Loss Tangent", std::nullopt, {}, kZeroOrAbove, ""},
    {Quantity::Cond, "cond", "Conductivity", "Conductivity", UnitFamily::PerLength,
     linecalc::kConductivityUnitItems, kAboveZero, ""},
    {Quantity::Freq, "freq", "Frequency", "Frequency", UnitFamily::Frequency,
     linecalc::kFrequencyUnitItems, kAboveZero, ""},
    {Quantity::Length, "length", "Physical length", "Length", UnitFamily::Length,
     linecalc::kLengthUnitItems, kZeroOrAbove, ""},
    {Quantity::Z0, "z0", "Impedance", "Impedance", std::nullopt, {}, kAboveZero, "Ohm"},
    {Quantity::ELength, "elength", "Electrical length", "Electrical Length",
     UnitFamily::ElectricalLength, linecalc::kElectricalLengthUnitItems, kZeroOrAbove, ""},
    {Quantity::Eeff, "eeff", "Eff. dielectric constant", "Eff", std::nullopt, {}, kOneOrAbove, ""},
    {Quantity::Loss, "loss", "Loss", "Loss", UnitFamily::PerLength, linecalc::kLossUnitItems,
     kZeroOrAbove, ""},
    {Quantity::Beta, "beta", "Propagation constant", "Beta", UnitFamily::Propagation,
     linecalc::kPropagationUnitItems, kAboveZero, ""},
    {Quantity::Fc, "fc", "Cutoff frequency", "Cutoff Frequency", UnitFamily::Frequency,
     linecalc::kFrequencyUnitItems, kAboveZero, ""},
    {Quantity::LambdaS, "lambda_s", "Slot wavelength", "Slot Wavelength", UnitFamily::Length,
     linecalc::kLengthUnitItems, kAboveZero, ""},
    {Quantity::Spacing, "spacing", "Spacing", "Spacing", UnitFamily::Length,
     linecalc::kLengthUnitItems, kAboveZero, ""},
    {Quantity::HeightAbove, "height_above", "Height above", "Height Above", UnitFamily::Length,
     linecalc::kLengthUnitItems, kAboveZero, ""},
    {Quantity::GroundWidth, "ground_width", "Ground width", "Ground Width", UnitFamily::Length,
     linecalc::kLengthUnitItems, kAboveZero, ""},
    {Quantity::MaskThickness, "mask_thickness", "Mask thickness", "Mask Thickness",
     UnitFamily::Length, linecalc::kLengthUnitItems, kAboveZero, ""},
    {Quantity::MaskEr,
     "mask_er",
     "Mask dielectric constant",
     "Mask Dielectric Constant",
     std::nullopt,
     {},
     kOneOrAbove,
     ""},
    {Quantity::MaskTand,
     "mask_tand",
     "Mask loss tangent",
     "Mask Loss Tangent",
     std::nullopt,
     {},
     kZeroOrAbove,
     ""},
    {Quantity::MaskOverTrace, "mask_over_trace", "Mask over the trace", "Mask Over Trace",
     UnitFamily::Length, linecalc::kLengthUnitItems, kZeroOrAbove, ""},
    {Quantity::MaskOnSides, "mask_on_sides", "Mask on the sides", "Mask On Sides",
     UnitFamily::Length, linecalc::kLengthUnitItems, kZeroOrAbove, ""},
    {Quantity::TopWidth, "top_width", "Top width", "Top Width", UnitFamily::Length,
     linecalc::kLengthUnitItems, kAboveZero, ""},
    {Quantity::EtchFactor,
     "etch_factor",
     "Etch factor",
     "Etch Factor",
     std::nullopt,
     {},
     kAboveZero,
     ""},
    {Quantity::CoverHeight, "cover_height", "Cover height", "Cover Height", UnitFamily::Length,
     linecalc::kLengthUnitItems, kAboveZero, ""},
    {Quantity::CoverEr,
     "cover_er",
     "Cover dielectric constant",
     "Cover Dielectric Constant",
     std::nullopt,
     {},
     kOneOrAbove,
     ""},
    {Quantity::CoverTand,
     "cover_tand",
     "Cover loss tangent",
     "Cover Loss Tangent",
     std::nullopt,
     {},
     kZeroOrAbove,
     ""},
    {Quantity::Offset, "offset", "Offset", "Offset", UnitFamily::Length, linecalc::kLengthUnitItems,
     kAnySign, ""},
    {Quantity::Diameter, "diameter", "Diameter", "Diameter", UnitFamily::Length,
     linecalc::kLengthUnitItems, kAboveZero, ""},
    {Quantity::OuterDiameter, "outer_diameter", "Outer diameter", "Outer Diameter",
     UnitFamily::Length, linecalc::kLengthUnitItems, kAboveZero, ""},
    {Quantity::SleeveThickness, "sleeve_thickness", "Sleeve thickness", "Sleeve Thickness",
     UnitFamily::Length, linecalc::kLengthUnitItems, kZeroOrAbove, ""},
    {Quantity::SleeveEr,
     "sleeve_er",
     "Sleeve dielectric constant",
     "Sleeve Dielectric Constant",
     std::nullopt,
     {},
     kOneOrAbove,
     ""},
    {Quantity::SleeveTand,
     "sleeve_tand",
     "Sleeve loss tangent",
     "Sleeve Loss Tangent",
     std::nullopt,
     {},
     kZeroOrAbove,
     ""},
}};

// The table is indexed by the quantity's value.
constexpr bool InEnumOrder() {
  for (std::size_t index = 0; index < kQuantities.size(); ++index) {
    // Er has the value 4, for example, so its row must be the fifth. Leaving out a row in the
    // middle moves the next one into its place and fails here at once. Leaving out the last row is
    // caught too: the array keeps its 35 elements, the unfilled one is zero-initialized and reads
    // as Width, and 0 differs from its index 34.
    if (IndexOf(kQuantities[index].quantity) != index) return false;
  }
  return true;
}
// Stops the build when a row is out of place, since Info would otherwise quietly return the units
// and bound of another quantity. The check runs over the rows and not over the enum, so a new
// enumerator needs both its row at the matching position and a higher kQuantityCount.
static_assert(InEnumOrder());

}  // namespace

// There is no range check: the argument must be one of the enumerators, whose values run from 0 to
// 34. The reference points into the constant table, so callers may keep it, and the views inside
// it, for as long as the program runs.
const QuantityInfo& Info(Quantity quantity) { return kQuantities[IndexOf(quantity)]; }

// The comparison is exact and regards case, unlike the one for unit names: "mask_er" finds MaskEr,
// but "Mask_Er" and the bare prefix "mask" find nothing. Captions and labels are not searched, so
// "Physical length" is no match for Length, whose key is "length".
std::optional<Quantity> FindQuantity(std::string_view key) {
  for (const QuantityInfo& info : kQuantities) {
    // The first match wins. The keys in the table are all different, and a new row has to keep
    // them so, because the compile-time check looks at the order only and a repeated key would
    // hide the later row.
    if (info.key == key) return info.quantity;
  }
  return std::nullopt;
}

}  // namespace pravelt_cli
