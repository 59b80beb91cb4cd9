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
  return dimensions;
}

}  // namespace pravelt_cli
