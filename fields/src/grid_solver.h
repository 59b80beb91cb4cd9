#pragma once

#include "fields/solver.h"

// The finite-volume solver on a graded rectilinear grid with two-level
// Richardson extrapolation, kept to compare with the finite elements.
namespace fields::detail {

Solution SolveOnGrid(const CrossSection& section, const SolveOptions& options);

}  // namespace fields::detail
