#include "calculator/lines/field_sets.h"

#include "calculator/lines/line_catalog.h"
#include "calculator/lines/shared_fields.h"

namespace linecalc {
namespace {

// The dimension fields of every line type, named from the line catalogue.
constexpr std::array<DimensionField, kDimensionFieldCount> kDimensionFields = [] {
  std::array<DimensionField, kDimensionFieldCount> fields{};
  for (std::size_t i = 0; i < kDimensionFieldCount; ++i) {
    const DimensionKind& kind = KindOf(kDimensionEntries[i]->dimension);
    fields[i] = {{kDimensionEditNames[i].View(), kDimensionUnitListNames[i].View(),
                  UnitFamily::Length, kind.label, kind.bound},
                 kind.member};
  }
  return fields;
}();

// Fields without a unit list carry a family that is never used.
constexpr UnitFamily kNoUnit = UnitFamily::Length;

constexpr FieldSpec Shared(SharedField field, UnitFamily family, std::string_view label,
                           LowerBound bound) {
  return {EntryOf(field).edit, EntryOf(field).unitList, family, label, bound};
}

constexpr std::array kLineParameterFields{
    QuantityField{Shared(SharedField::Freq, UnitFamily::Frequency, "Frequency", kAboveZero),
                  &KCalculator::freq, ReadRule::Always},
    QuantityField{Shared(SharedField::Cond, UnitFamily::PerLength, "Conductivity", kAboveZero),
                  &KCalculator::cond, ReadRule::WhileShown},
    QuantityField{Shared(SharedField::Length, UnitFamily::Length, "Length", kZeroOrAbove),
                  &KCalculator::length, ReadRule::Always},
    QuantityField{Shared(SharedField::LossTan, kNoUnit, "Loss Tangent", kZeroOrAbove),
                  &KCalculator::lossTan, ReadRule::WhileShown},
    QuantityField{Shared(SharedField::Er, kNoUnit, "Dielectric Constant", kOneOrAbove),
                  &KCalculator::er, ReadRule::Always},
};

constexpr std::array kElectricalFields{
    QuantityField{Shared(SharedField::ELength, UnitFamily::ElectricalLength, "Electrical Length",
                         kZeroOrAbove),
                  &KCalculator::eLength, ReadRule::Always},
    QuantityField{Shared(SharedField::Beta, UnitFamily::Propagation, "Beta", kAboveZero),
                  &KCalculator::beta, ReadRule::NeverReported},
    QuantityField{Shared(SharedField::Loss, UnitFamily::PerLength, "Loss", kZeroOrAbove),
                  &KCalculator::loss, ReadRule::NeverReported},
    QuantityField{Shared(SharedField::Imped, kNoUnit, "Impedance", kAboveZero), &KCalculator::imped,
                  ReadRule::NeverReported},
    QuantityField{Shared(SharedField::Eff, kNoUnit, "Eff", kOneOrAbove), &KCalculator::eff,
                  ReadRule::NeverReported},
};

}  // namespace

std::span<const DimensionField> PhysicalFieldSet(LineType type) {
  return std::span(kDimensionFields)
      .subspan(FirstDimensionField(type), Describe(type).dimensions.size());
}

std::span<const QuantityField> LineParameterFields() { return kLineParameterFields; }

std::span<const QuantityField> ElectricalFields() { return kElectricalFields; }

}  // namespace linecalc
