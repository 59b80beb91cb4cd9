#pragma once

#include "fields/cross_section.h"
#include "fields/wideband_dielectric.h"

// A cross-section whose every dielectric (layers, blocks, coating, cut-out
// fillings, the surrounding medium) follows the Djordjevic-Sarkar model:
// its er and tan(delta) are taken as the model's values at the reference
// frequency of `model` (whose corners it also gives), and replaced by the
// model's values at `frequency`.
namespace fields::detail {

// Throws GeometryError when a dielectric's loss cannot be met by the model
// (its high-frequency permittivity would fall below 1).
CrossSection WithDielectricsAt(const CrossSection& section, const WidebandDielectric& model,
                               double frequency);

}  // namespace fields::detail
