#pragma once

#include "extraction.h"

// The error estimate from two mesh levels, the second halving every cell of
// the first.
namespace fields::detail {

struct Estimate {
  LevelMatrices matrices;  // Richardson-extrapolated
  double error = 0;        // estimated relative error of the impedance
};

Estimate Extrapolate(const LevelMatrices& coarse, const LevelMatrices& fine);

}  // namespace fields::detail
