#pragma once

#include <optional>
#include <string_view>

#include "calculator/boards/board_surfaces_json.h"
#include "calculator/boards/json_object_reader.h"
#include "fields/cross_section.h"

// The loss settings of a stack-up file's dielectrics and conductors: a
// layer's, block's or coating's "dielectric_model" and
// "reference_frequency", a conductor's "roughness"
// (one roughness for every face, or one per face: "top", "bottom",
// "sides"), read as a board file's layers read them.
// docs/stackup.md describes them.
namespace linecalc {

// The model and reference frequency of a layer, a dielectric block or the
// coating, when the item gives them.
template <typename Dielectric>
void ReadDielectricModel(const JsonObjectReader& item, Dielectric& dielectric) {
  const DielectricLossModel loss = ReadDielectricLossModel(item);
  dielectric.model = loss.model;
  dielectric.referenceFrequency = loss.referenceFrequency;
}

// The conductor's "roughness", when the item gives one.
fields::ConductorRoughness ReadConductorRoughness(const JsonObjectReader& item,
                                                  std::optional<int> unit);

}  // namespace linecalc
