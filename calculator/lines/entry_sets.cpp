#include "calculator/lines/entry_sets.h"

#include "calculator/lines/line_catalog.h"
#include "calculator/lines/shared_entries.h"

namespace linecalc {
namespace {

// The dimension fields of every line type, named from the line catalogue.
constexpr std::array<DimensionEntry, kDimensionEntryCount> kDimensionEntries = [] {
  std::array<DimensionEntry, kDimensionEntryCount> fields{};
  for (std::size_t i = 0; i < kDimensionEntryCount; ++i) {
    const DimensionKind& kind = KindOf(kAllDimensions[i]->dimension);
    fields[i] = {{kDimensionEditNames[i].View(), kDimensionUnitListNames[i].View(),
                  UnitFamily::Length, kind.label, kind.bound},
                 kind.member};
  }
  return fields;
}();

// Fields without a unit list carry a family that is never used.
constexpr UnitFamily kNoUnit = UnitFamily::Length;

constexpr EntrySpec Shared(SharedEntry field, UnitFamily family, std::string_view label,
                           LowerBound bound) {
  return {EntryOf(field).edit, EntryOf(field).unitList, family, label, bound};
}

constexpr std::array kLineParameterEntries{
    QuantityEntry{Shared(SharedEntry::Freq, UnitFamily::Frequency, "Frequency", kAboveZero),
                  &KCalculator::freq, ReadRule::Always},
    QuantityEntry{Shared(SharedEntry::Cond, UnitFamily::PerLength, "Conductivity", kAboveZero),
                  &KCalculator::cond, ReadRule::WhileShown},
    QuantityEntry{Shared(SharedEntry::Length, UnitFamily::Length, "Length", kZeroOrAbove),
                  &KCalculator::length, ReadRule::Always},
    QuantityEntry{Shared(SharedEntry::LossTan, kNoUnit, "Loss Tangent", kZeroOrAbove),
                  &KCalculator::lossTan, ReadRule::WhileShown},
    QuantityEntry{Shared(SharedEntry::Er, kNoUnit, "Dielectric Constant", kOneOrAbove),
                  &KCalculator::er, ReadRule::Always},
};

constexpr std::array kElectricalEntries{
    QuantityEntry{Shared(SharedEntry::ELength, UnitFamily::ElectricalLength, "Electrical Length",
                         kZeroOrAbove),
                  &KCalculator::eLength, ReadRule::Always},
    QuantityEntry{Shared(SharedEntry::Beta, UnitFamily::Propagation, "Beta", kAboveZero),
                  &KCalculator::beta, ReadRule::NeverReported},
    QuantityEntry{Shared(SharedEntry::Loss, UnitFamily::PerLength, "Loss", kZeroOrAbove),
                  &KCalculator::loss, ReadRule::NeverReported},
    QuantityEntry{Shared(SharedEntry::Imped, kNoUnit, "Impedance", kAboveZero), &KCalculator::imped,
                  ReadRule::NeverReported},
    QuantityEntry{Shared(SharedEntry::Eff, kNoUnit, "Eff", kOneOrAbove), &KCalculator::eff,
                  ReadRule::NeverReported},
};

}  // namespace

std::span<const DimensionEntry> DimensionEntrySet(LineType type) {
  return std::span(kDimensionEntries)
      .subspan(FirstDimensionEntry(type), Describe(type).dimensions.size());
}

std::span<const QuantityEntry> LineParameterEntries() { return kLineParameterEntries; }

std::span<const QuantityEntry> ElectricalEntries() { return kElectricalEntries; }

}  // namespace linecalc
