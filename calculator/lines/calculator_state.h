#pragma once

#include <array>

#include "calculator/lines/line.h"
#include "calculator/lines/line_type.h"

namespace linecalc {

// Every quantity of the calculation in base units, whatever units are shown.
// The entry fields are views of this object.
struct KCalculator {
  std::array<LineDims, kLineTypeCount> dims{};
  double freq = 0.0;     // frequency, Hz
  double cond = 0.0;     // conductivity, S/m
  double length = 0.0;   // physical length, m
  double lossTan = 0.0;  // dielectric loss tangent
  double er = 0.0;       // relative dielectric constant
  double eLength = 0.0;  // electrical length, degrees
  double beta = 0.0;     // propagation constant, degrees per metre
  double loss = 0.0;     // loss, dB per metre
  double imped = 0.0;    // characteristic impedance, ohms (analysis result, synthesis target)
  double eff = 0.0;      // effective dielectric constant

  LineDims& Dims(LineType type) { return dims[static_cast<int>(type)]; }
  const LineDims& Dims(LineType type) const { return dims[static_cast<int>(type)]; }
};

}  // namespace linecalc
