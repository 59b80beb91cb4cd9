#include "calculator/boards/board_surfaces.h"

#include <algorithm>
#include <utility>

namespace linecalc {
namespace {

bool SameSurface(const fields::Roughness& a, const fields::Roughness& b) {
  return a.model == b.model && a.rms == b.rms && a.noduleRadius == b.noduleRadius &&
         a.nodulesPerArea == b.nodulesPerArea;
}

bool SameSetting(const std::optional<fields::Roughness>& a,
                 const std::optional<fields::Roughness>& b) {
  if (!a || !b) return a.has_value() == b.has_value();
  return SameSurface(*a, *b);
}

}  // namespace

bool operator==(const CopperRoughness& a, const CopperRoughness& b) {
  return SameSetting(a.faces, b.faces) && SameSetting(a.top, b.top) &&
         SameSetting(a.bottom, b.bottom);
}

std::vector<BoardLayer> UpsideDown(std::vector<BoardLayer> layers) {
  std::reverse(layers.begin(), layers.end());
  for (BoardLayer& layer : layers) std::swap(layer.roughness.top, layer.roughness.bottom);
  return layers;
}

fields::ConductorRoughness TraceRoughness(const CopperRoughness& roughness) {
  return {roughness.top ? roughness.top : roughness.faces,
          roughness.bottom ? roughness.bottom : roughness.faces, roughness.faces};
}

std::optional<fields::Roughness> PlaneFaceRoughness(const CopperRoughness& roughness,
                                                    bool lineAbove) {
  const std::optional<fields::Roughness>& face = lineAbove ? roughness.top : roughness.bottom;
  return face ? face : roughness.faces;
}

fields::Layer Slab(double thickness, double er, double tand, const DielectricLossModel& loss) {
  fields::Layer slab{thickness, er, tand};
  slab.model = loss.model;
  slab.referenceFrequency = loss.referenceFrequency;
  return slab;
}

void GiveMaskModel(fields::CrossSection& coated, const DielectricLossModel& loss) {
  const auto give = [&loss](auto& dielectric) {
    dielectric.model = loss.model;
    dielectric.referenceFrequency = loss.referenceFrequency;
  };
  if (coated.coating) {
    give(*coated.coating);
    return;
  }
  give(coated.layers.back());
  for (fields::DielectricBlock& block : coated.blocks) give(block);
}

}  // namespace linecalc
