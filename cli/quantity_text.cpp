/*
 * Connects the quantity table with the general unit parser: each function looks up the quantity's
 * row and passes on its unit list, and the parsers also its family and bound.
 */
#include "cli/quantity_text.h"

#include <cstddef>

namespace pravelt_cli {

int FindUnit(Quantity quantity, std::string_view text) {
  return linecalc::FindUnitIgnoringCase(Info(quantity).units, text);
}

std::string UnitListText(Quantity quantity) { return linecalc::UnitListText(Info(quantity).units); }

std::string_view UnitText(Quantity quantity, int unit) {
  const std::span<const std::string_view> units = Info(quantity).units;
  // Refuses -1, which stands for no unit, and for a quantity without a unit list every index.
  if (unit < 0 || static_cast<std::size_t>(unit) >= units.size()) return {};
  return units[static_cast<std::size_t>(unit)];
}

QuantityParse ParseQuantity(Quantity quantity, std::string_view text, int defaultUnit) {
  const QuantityInfo& info = Info(quantity);
  return ParseQuantity(quantity, text, defaultUnit, info.label, info.bound);
}

QuantityParse ParseQuantity(Quantity quantity, std::string_view text, int defaultUnit,
                            std::string_view label, linecalc::LowerBound bound) {
  // Only the units and the family come from the table here; its label and bound give way to the
  // caller's.
  const QuantityInfo& info = Info(quantity);
  const linecalc::UnitEntryParse parsed =
      linecalc::ParseUnitEntry(text, info.units, info.family, defaultUnit, label, bound);
  if (!parsed.value) return {std::nullopt, parsed.message};
  const linecalc::UnitEntry& entry = *parsed.value;
  return {QuantityValue{entry.base, entry.typed, entry.unit, entry.explicitUnit}, {}};
}

}  // namespace pravelt_cli
