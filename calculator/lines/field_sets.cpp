#include "calculator/lines/field_sets.h"

namespace linecalc {
namespace {

constexpr FieldSpec Length(std::string_view edit, std::string_view unitList, std::string_view label,
                           LowerBound bound) {
  return {edit, unitList, UnitFamily::Length, label, bound};
}

// Width, height and gap must be positive; a thickness of 0 is allowed.
constexpr DimensionField Width(std::string_view edit, std::string_view unitList) {
  return {Length(edit, unitList, "Width", kAboveZero), &LineDims::W};
}
constexpr DimensionField Height(std::string_view edit, std::string_view unitList) {
  return {Length(edit, unitList, "Height", kAboveZero), &LineDims::H};
}
constexpr DimensionField Thickness(std::string_view edit, std::string_view unitList) {
  return {Length(edit, unitList, "Thickness", kZeroOrAbove), &LineDims::T};
}
constexpr DimensionField Gap(std::string_view edit, std::string_view unitList) {
  return {Length(edit, unitList, "Gap", kAboveZero), &LineDims::G};
}

constexpr std::array kMicrostripFields{Width("widthEditM", "widthUnitM"),
                                       Height("heightEditM", "heightUnitM"),
                                       Thickness("thickEditM", "thickUnitM")};
constexpr std::array kStriplineFields{Width("widthEditSp", "widthUnitSp"),
                                      Height("heightEditSp", "heightUnitSp"),
                                      Thickness("thickEditSp", "thickUnitSp")};
constexpr std::array kCpwFields{Width("widthEditC", "widthUnitC"), Gap("gapEditC", "gapUnitC"),
                                Height("heightEditC", "heightUnitC"),
                                Thickness("thickEditC", "thickUnitC")};
constexpr std::array kGroundedCpwFields{
    Width("widthEditCg", "widthUnitCg"), Gap("gapEditCg", "gapUnitCg"),
    Height("heightEditCg", "heightUnitCg"), Thickness("thickEditCg", "thickUnitCg")};
constexpr std::array kSlotLineFields{Gap("gapEditSl", "gapUnitSl"),
                                     Height("heightEditSl", "heightUnitSl")};

// Fields without a unit list carry a family that is never used.
constexpr UnitFamily kNoUnit = UnitFamily::Length;

constexpr std::array kLineParameterFields{
    QuantityField{{"freqEdit", "freqUnit", UnitFamily::Frequency, "Frequency", kAboveZero},
                  &KCalculator::freq,
                  ReadRule::Always},
    QuantityField{{"condEdit", "condUnit", UnitFamily::PerLength, "Conductivity", kAboveZero},
                  &KCalculator::cond,
                  ReadRule::WhileShown},
    QuantityField{{"lengthEdit", "lengthUnit", UnitFamily::Length, "Length", kZeroOrAbove},
                  &KCalculator::length,
                  ReadRule::Always},
    QuantityField{{"lossTanEdit", "", kNoUnit, "Loss Tangent", kZeroOrAbove},
                  &KCalculator::lossTan,
                  ReadRule::WhileShown},
    QuantityField{{"erEdit", "", kNoUnit, "Dielectric Constant", kOneOrAbove},
                  &KCalculator::er,
                  ReadRule::Always},
};

constexpr std::array kElectricalFields{
    QuantityField{{"eLengthEdit", "eLenUnit", UnitFamily::ElectricalLength, "Electrical Length",
                   kZeroOrAbove},
                  &KCalculator::eLength,
                  ReadRule::Always},
    QuantityField{{"betaEdit", "betaUnit", UnitFamily::Propagation, "Beta", kAboveZero},
                  &KCalculator::beta,
                  ReadRule::NeverReported},
    QuantityField{{"lossEdit", "lossUnit", UnitFamily::PerLength, "Loss", kZeroOrAbove},
                  &KCalculator::loss,
                  ReadRule::NeverReported},
    QuantityField{{"impedEdit", "", kNoUnit, "Impedance", kAboveZero},
                  &KCalculator::imped,
                  ReadRule::NeverReported},
    QuantityField{
        {"effEdit", "", kNoUnit, "Eff", kOneOrAbove}, &KCalculator::eff, ReadRule::NeverReported},
};

}  // namespace

std::span<const DimensionField> PhysicalFieldSet(LineType type) {
  switch (type) {
    case LineType::Stripline: return kStriplineFields;
    case LineType::Cpw: return kCpwFields;
    case LineType::GroundedCpw: return kGroundedCpwFields;
    case LineType::SlotLine: return kSlotLineFields;
    case LineType::Microstrip: break;
  }
  return kMicrostripFields;
}

std::span<const QuantityField> LineParameterFields() { return kLineParameterFields; }

std::span<const QuantityField> ElectricalFields() { return kElectricalFields; }

}  // namespace linecalc
