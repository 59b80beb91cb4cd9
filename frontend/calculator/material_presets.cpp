/*
 * Turns a material preset into pairs of a field name and its value, two for a substrate and one
 * for a conductor.
 */
#include "calculator/material_presets.h"

namespace zolmer {

std::array<PresetValue, 2> PresetValues(const SubstratePreset& substrate) {
  return {{{"erEdit", substrate.er}, {"lossTanEdit", substrate.lossTangent}}};
}

std::array<PresetValue, 1> PresetValues(const Conductor& conductor) {
  return {{{"condEdit", conductor.conductivity}}};
}

}  // namespace zolmer
