#include "cli/field_dimensions.h"

namespace pravelt_cli {
namespace {

double Base(const SectionValues& values, Quantity quantity) {
  const std::optional<QuantityValue>& value = values[IndexOf(quantity)];
  return value ? value->base : 0.0;
}

}  // namespace

fields::LineDimensions SectionDimensions(const SectionValues& values) {
  fields::LineDimensions dimensions;
  dimensions.width = Base(values, Quantity::Width);
  dimensions.gap = Base(values, Quantity::Gap);
  dimensions.spacing = Base(values, Quantity::Spacing);
  dimensions.height = Base(values, Quantity::Height);
  dimensions.thickness = Base(values, Quantity::Thickness);
  dimensions.er = Base(values, Quantity::Er);
  dimensions.tand = Base(values, Quantity::Tand);
  if (values[IndexOf(Quantity::HeightAbove)]) {
    dimensions.heightAbove = Base(values, Quantity::HeightAbove);
  }
  dimensions.groundWidth = Base(values, Quantity::GroundWidth);
  dimensions.maskThickness = Base(values, Quantity::MaskThickness);
  dimensions.maskEr = Base(values, Quantity::MaskEr);
  dimensions.maskTand = Base(values, Quantity::MaskTand);
  const auto optional = [&values](Quantity quantity) -> std::optional<double> {
    if (!values[IndexOf(quantity)]) return std::nullopt;
    return Base(values, quantity);
  };
  dimensions.maskOverTrace = optional(Quantity::MaskOverTrace);
  dimensions.maskOnSides = optional(Quantity::MaskOnSides);
  dimensions.topWidth = optional(Quantity::TopWidth);
  dimensions.etchFactor = optional(Quantity::EtchFactor);
  dimensions.coverHeight = Base(values, Quantity::CoverHeight);
  dimensions.coverEr = Base(values, Quantity::CoverEr);
  dimensions.coverTand = Base(values, Quantity::CoverTand);
  dimensions.offset = Base(values, Quantity::Offset);
  dimensions.diameter = Base(values, Quantity::Diameter);
  dimensions.outerDiameter = Base(values, Quantity::OuterDiameter);
  dimensions.sleeveThickness = Base(values, Quantity::SleeveThickness);
  dimensions.sleeveEr = Base(values, Quantity::SleeveEr);
  dimensions.sleeveTand = Base(values, Quantity::SleeveTand);
  return dimensions;
}

}  // namespace pravelt_cli
