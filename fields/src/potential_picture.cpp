#include "potential_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fields::detail {
namespace {

// The window reaches this many times the signals' extent beyond them on each
// side (the substrate's height counts as extent up to twice their width).
constexpr double kWindowMargin = 1.0;

}  // namespace

Window PictureWindow(const CrossSection& section, double yLow, double yHigh) {
  double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
  for (const Conductor& c : section.conductors) {
    if (c.role != ConductorRole::Signal) continue;
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x + c.width);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y + c.thickness);
  }
  double stack = 0;
  for (const Layer& layer : section.layers) stack += layer.thickness;
  const double width = x1 - x0;
  const double margin = kWindowMargin * std::max({width, y1 - y0, std::min(stack, 2 * width)});
  return {x0 - margin, x1 + margin, std::max(yLow, y0 - margin), std::min(yHigh, y1 + margin)};
}

namespace {

// The cell of a sorted line list that holds a position, and where in it.
std::pair<std::size_t, double> Locate(const std::vector<double>& lines, double position) {
  const auto it = std::upper_bound(lines.begin(), lines.end(), position);
  std::size_t i = it == lines.begin() ? 0 : static_cast<std::size_t>(it - lines.begin()) - 1;
  i = std::min(i, lines.size() - 2);
  const double t = (position - lines[i]) / (lines[i + 1] - lines[i]);
  return {i, std::clamp(t, 0.0, 1.0)};
}

// Bilinear interpolation of node values.
double Interpolate(const Grid& grid, const Eigen::VectorXd& u, double x, double y) {
  const auto [i, tx] = Locate(grid.x, x);
  const auto [j, ty] = Locate(grid.y, y);
  const double bottom = (1 - tx) * u(grid.Node(i, j)) + tx * u(grid.Node(i + 1, j));
  const double top = (1 - tx) * u(grid.Node(i, j + 1)) + tx * u(grid.Node(i + 1, j + 1));
  return (1 - ty) * bottom + ty * top;
}

}  // namespace

PotentialPicture SamplePicture(const CrossSection& section, const GridPotential& potential,
                               int columns, int rows) {
  const Grid& grid = potential.grid;
  const Window w = PictureWindow(section, grid.y.front(), grid.y.back());
  PotentialPicture picture{w.x0, w.x1, w.y0, w.y1, columns, rows, {}};
  picture.values.resize(static_cast<std::size_t>(columns) * rows);
  for (int r = 0; r < rows; ++r) {
    const double y = w.y0 + (r + 0.5) * (w.y1 - w.y0) / rows;
    for (int k = 0; k < columns; ++k) {
      double x = w.x0 + (k + 0.5) * (w.x1 - w.x0) / columns;
      double value = 0;
      if (potential.axis) {
        // Left of the axis: the mirror image, the odd part with its sign turned.
        const double side = x < *potential.axis ? -1 : 1;
        x = *potential.axis + std::abs(x - *potential.axis);
        value = Interpolate(grid, potential.even, x, y);
        if (potential.odd.size() > 0) value += side * Interpolate(grid, potential.odd, x, y);
      } else {
        value = Interpolate(grid, potential.even, x, y);
      }
      picture.values[static_cast<std::size_t>(r) * columns + k] = static_cast<float>(value);
    }
  }
  return picture;
}

}  // namespace fields::detail
