#pragma once

#include <optional>
#include <vector>

#include <Eigen/Core>

#include "p2_space.h"

// Finds the triangle under a point of a rectangular window and evaluates a
// P2 field there, through a grid of buckets over the window that lists the
// triangles overlapping each.
namespace fields::detail::fem {

class FieldLocator {
 public:
  FieldLocator(const P2Space& space, double x0, double x1, double y0, double y1, int columns,
               int rows);

  // The field with node values u at p, or nothing outside the mesh (inside
  // a conductor).
  std::optional<double> Value(const Eigen::VectorXd& u, Point p) const;

 private:
  const P2Space& space_;
  double x0_, y0_, dx_, dy_;
  int columns_, rows_;
  std::vector<std::vector<int>> buckets_;
};

}  // namespace fields::detail::fem
