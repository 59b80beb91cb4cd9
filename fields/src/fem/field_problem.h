#pragma once

#include <vector>

#include <Eigen/Core>

#include "../solve_control.h"
#include "elements.h"
#include "p2_space.h"
#include "static_systems.h"

// The electrostatic problems on a mesh (a whole section's, or a mirrored
// half's even and odd ones): the signals held at 1 V one at a time (one
// right-hand side each), the rest at 0 V; solved with the dielectrics and,
// unless the dielectric is homogeneous, in air.
namespace fields::detail::fem {

struct ProblemResult {
  Eigen::MatrixXd potentials;   // with the dielectrics: nodes x columns
  Eigen::MatrixXd c, c0, loss;  // energy matrices, F/m, per column pair
  // Per triangle: the squared error indicator of the dielectric and the air
  // solution, each column's share relative to its energy, summed.
  std::vector<double> indicators;
  // The residual estimate of the impedance's relative error: per column half
  // the summed indicators of the dielectric and the air solution (Z0 goes as
  // (C C0)^-1/2), summed over the columns.
  double estimate = 0;
  long unknowns = 0;
};

std::vector<ProblemResult> SolveProblems(const P2Space& space, const Elements& elements,
                                         const std::vector<Excitations>& problems,
                                         const SolveControl& control);

}  // namespace fields::detail::fem
