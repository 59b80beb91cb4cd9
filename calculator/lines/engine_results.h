#pragma once

#include <stdexcept>

#include "calculator/lines/engine_calls.h"
#include "calculator/lines/line.h"

namespace linecalc {

// The storing of what a successful engine call gives, shared by the
// analysis and the synthesis.

// Raised when a result derived after a successful engine call is not a
// finite number; it reaches the application's error handling.
class DerivedResultError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Returns `value`, or raises DerivedResultError naming `quantity` ("The
// <quantity> is not a finite number") when it is NaN or infinite.
double RequireFinite(double value, const char* quantity);

// Fills in the loss in dB per metre, the effective dielectric constant and
// the propagation constant in degrees per metre at `freq` (Hz).
void FillLineResults(const EngineOutputs& outputs, double freq, LineResults& results);

}  // namespace linecalc
