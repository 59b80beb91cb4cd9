#pragma once

#include "fields/cross_section.h"
#include "fields/wideband_dielectric.h"

// A cross-section with each dielectric's er and tan(delta) at a frequency.
// A layer, block or coating with a model of its own (its model and
// referenceFrequency) follows it; every other dielectric (those without
// one, the cut-out fillings, the surrounding medium) follows the loss
// solve's model. A Djordjevic-Sarkar dielectric's er and tan(delta) are
// taken as the model's values at its reference frequency (its own, else
// that of `wideband`, which also gives the corners) and replaced by the
// model's values at `frequency`; a constant one keeps them.
namespace fields::detail {

// Throws GeometryError when a dielectric's loss cannot be met by the model
// (its high-frequency permittivity would fall below 1).
CrossSection WithDielectricsAt(const CrossSection& section, DielectricModel model,
                               const WidebandDielectric& wideband, double frequency);

// Whether any dielectric of the section varies with frequency.
bool AnyWideband(const CrossSection& section, DielectricModel model);

// Throws GeometryError naming a layer, block or the coating whose reference
// frequency is not a positive finite number of Hz.
void RequireLayerModels(const CrossSection& section);

}  // namespace fields::detail
