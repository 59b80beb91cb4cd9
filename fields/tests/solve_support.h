#pragma once

#include <cmath>

#include "fields/solver.h"

// Small steps the solver tests share.
namespace fields::testing {

// The accuracy of the tests that check behaviour rather than accuracy:
// Fast in the sanitizer build, which runs them quick, Normal otherwise.
#ifdef FIELDS_QUICK_TESTS
inline constexpr Accuracy kAccuracy = Accuracy::Fast;
#else
inline constexpr Accuracy kAccuracy = Accuracy::Normal;
#endif

// The solver's options at `accuracy`, the rest at their defaults.
inline SolveOptions Options(Accuracy accuracy) {
  SolveOptions options;
  options.accuracy = accuracy;
  return options;
}

// How far `value` lies from `reference`, relative to the reference.
inline double Relative(double value, double reference) { return std::abs(value / reference - 1); }

}  // namespace fields::testing
