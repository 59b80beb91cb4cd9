/*
 * Flattens a material preset into pairs of edit-field name and value, so substrates and conductors
 * can be applied alike.
 */
#include "calculator/lines/material_presets.h"

namespace linecalc {

std::array<PresetValue, 2> PresetValues(const SubstratePreset& substrate) {
  return {{{"erEdit", substrate.er}, {"lossTanEdit", substrate.lossTangent}}};
}

std::array<PresetValue, 1> PresetValues(const Conductor& conductor) {
  return {{{"condEdit", conductor.conductivity}}};
}

}  // namespace linecalc
