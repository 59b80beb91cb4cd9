#include "dielectrics_at.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <stdexcept>
#include <string>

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

// A layer, block or coating: its own model, else the loss solve's.
template <typename Item>
DielectricModel ModelOf(const Item& item, DielectricModel model) {
  return item.model.value_or(model);
}

template <typename Item>
void ShiftItem(DielectricModel model, const WidebandDielectric& wideband, double frequency,
               Item& item) {
  if (ModelOf(item, model) != DielectricModel::DjordjevicSarkar) return;
  WidebandDielectric own = wideband;
  own.refFreq = item.referenceFrequency.value_or(wideband.refFreq);
  Shift(own, frequency, item.er, item.tand);
}

void RequireReference(const std::optional<double>& f, const std::string& what) {
  if (f && !(std::isfinite(*f) && *f > 0))
    throw GeometryError(what + ": the reference frequency must be a positive number of Hz");
}

}  // namespace

CrossSection WithDielectricsAt(const CrossSection& section, DielectricModel model,
                               const WidebandDielectric& wideband, double frequency) {
  CrossSection s = section;
  for (Layer& layer : s.layers) ShiftItem(model, wideband, frequency, layer);
  for (DielectricBlock& block : s.blocks) ShiftItem(model, wideband, frequency, block);
  if (s.coating) ShiftItem(model, wideband, frequency, *s.coating);
  if (model != DielectricModel::DjordjevicSarkar) return s;
  for (auto* cutout : {&s.bottomCutout, &s.topCutout})
    if (*cutout) Shift(wideband, frequency, (*cutout)->er, (*cutout)->tand);
  Shift(wideband, frequency, s.surroundingEr, s.surroundingTand);
  return s;
}

bool AnyWideband(const CrossSection& section, DielectricModel model) {
  const auto wideband = [model](const auto& item) {
    return ModelOf(item, model) == DielectricModel::DjordjevicSarkar;
  };
  return model == DielectricModel::DjordjevicSarkar ||
         std::any_of(section.layers.begin(), section.layers.end(), wideband) ||
         std::any_of(section.blocks.begin(), section.blocks.end(), wideband) ||
         (section.coating && wideband(*section.coating));
}

void RequireLayerModels(const CrossSection& section) {
  for (std::size_t i = 0; i < section.layers.size(); ++i)
    RequireReference(section.layers[i].referenceFrequency, "Layer " + std::to_string(i + 1));
  for (std::size_t i = 0; i < section.blocks.size(); ++i)
    RequireReference(section.blocks[i].referenceFrequency,
                     "Dielectric block " + std::to_string(i + 1));
  if (section.coating) RequireReference(section.coating->referenceFrequency, "Coating");
}

}  // namespace fields::detail
