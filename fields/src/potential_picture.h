#pragma once

#include <Eigen/Core>

#include "fields/solver.h"
#include "mesh.h"

// The potential sampled on a regular grid over a window around the signal
// conductors, for a colour map.
namespace fields::detail {

PotentialPicture SamplePicture(const CrossSection& section, const Grid& grid,
                               const Eigen::VectorXd& nodePotential, int columns, int rows);

}  // namespace fields::detail
