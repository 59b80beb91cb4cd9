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

// The window of the picture: the signals' extent and as much again around
// them, within the domain's bottom and top.
struct Window {
  double x0, x1, y0, y1;
};
Window PictureWindow(const CrossSection& section, double yLow, double yHigh);

PotentialPicture SamplePicture(const CrossSection& section, const GridPotential& potential,
                               int columns, int rows);

}  // namespace fields::detail
