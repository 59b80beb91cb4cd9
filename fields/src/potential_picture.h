#pragma once

#include <optional>

#include <Eigen/Core>

#include "fields/solver.h"
#include "mesh.h"

// The potential sampled on a regular grid over a window around the signal
// conductors, for a colour map.
namespace fields::detail {

// The potential is given by its node values on the grid; on the half grid
// of a mirrored section by its even and odd parts about the axis.
struct GridPotential {
  Grid grid;
  Eigen::VectorXd even, odd;  // odd is empty without a mirror
  std::optional<double> axis;
};

PotentialPicture SamplePicture(const CrossSection& section, const GridPotential& potential,
                               int columns, int rows);

}  // namespace fields::detail
