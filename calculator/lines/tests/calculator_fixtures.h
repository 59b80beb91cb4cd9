#pragma once

// Calculator states the calculator tests and the benchmarks start from, all
// in base units. Header only, so a benchmark can use them without linking
// test code.

#include "calculator/lines/calculator_state.h"
#include "calculator/lines/line_type.h"

namespace linecalc::testing {

// A 0.3 mm microstrip on 0.2 mm of FR-4 at 2.4 GHz, 25 mm long.
inline KCalculator Fr4Microstrip() {
  KCalculator calc;
  calc.Dims(LineType::Microstrip) = {0.3e-3, 0.2e-3, 35e-6, 0.0};
  calc.er = 4.3;
  calc.lossTan = 0.02;
  calc.cond = 4.1e7;
  calc.freq = 2.4e9;
  calc.length = 0.025;
  return calc;
}

// A microstrip, a stripline and a coplanar waveguide on a lossy laminate
// with copper conductors, at 2 GHz and 10 mm long.
inline KCalculator LossyLaminate() {
  KCalculator calc;
  calc.Dims(LineType::Microstrip) = {1.1e-3, 0.6e-3, 35e-6, 0.0};
  calc.Dims(LineType::Stripline) = {0.5e-3, 1.2e-3, 17e-6, 0.0};
  calc.Dims(LineType::Cpw) = {100e-6, 2e-3, 2e-6, 60e-6};
  calc.er = 4.3;
  calc.lossTan = 0.02;
  calc.cond = 5.8e7;
  calc.freq = 2e9;
  calc.length = 0.01;
  return calc;
}

}  // namespace linecalc::testing
