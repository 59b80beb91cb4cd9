#include "dielectrics_at.h"

#include <complex>
#include <stdexcept>

namespace fields::detail {
namespace {

void Shift(const WidebandDielectric& model, double frequency, double& er, double& tand) {
  if (tand == 0) return;
  WidebandDielectric d = model;
  d.er = er;
  d.tand = tand;
  try {
    const std::complex<double> e = RelativePermittivity(d, frequency);
    er = e.real();
    tand = -e.imag() / e.real();
  } catch (const std::invalid_argument& error) {
    throw GeometryError(error.what());
  }
}

}  // namespace

CrossSection WithDielectricsAt(const CrossSection& section, const WidebandDielectric& model,
                               double frequency) {
  CrossSection s = section;
  for (Layer& layer : s.layers) Shift(model, frequency, layer.er, layer.tand);
  for (DielectricBlock& block : s.blocks) Shift(model, frequency, block.er, block.tand);
  if (s.coating) Shift(model, frequency, s.coating->er, s.coating->tand);
  for (auto* cutout : {&s.bottomCutout, &s.topCutout})
    if (*cutout) Shift(model, frequency, (*cutout)->er, (*cutout)->tand);
  Shift(model, frequency, s.surroundingEr, s.surroundingTand);
  return s;
}

}  // namespace fields::detail
