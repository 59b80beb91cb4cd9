#pragma once

#include <array>
#include <string_view>

#include "calculator/core/materials.h"

namespace linecalc {

// A value of a material preset and the line-parameter field it goes into,
// named by its edit field; the value is in the field's base unit.
struct PresetValue {
  std::string_view edit;
  double value;
};

// The dielectric constant and the loss tangent of a substrate preset.
std::array<PresetValue, 2> PresetValues(const SubstratePreset& substrate);

// The conductivity of a conductor.
std::array<PresetValue, 1> PresetValues(const Conductor& conductor);

}  // namespace linecalc
