#pragma once

#include <string>

#include "calculator/lines/calculator_state.h"
#include "calculator/lines/line_type.h"

namespace linecalc {

// The closed-form model's answer for a line: its impedance and effective
// dielectric constant, or the engine's refusal.
struct ClosedFormAnswer {
  bool refused = false;
  std::string message;  // the engine's text when refused
  double z0 = 0.0;      // ohm
  double eeff = 0.0;
};

// Calls the engine's analysis of `type` with the values of `calc`. Runs on
// the thread that owns the engine (the window's), never on a worker.
ClosedFormAnswer ClosedFormOf(LineType type, const KCalculator& calc);

}  // namespace linecalc
