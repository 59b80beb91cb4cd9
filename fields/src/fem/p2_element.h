#pragma once

#include <array>

#include "geometry.h"

// The quadratic Lagrange triangle (P2): six nodes, the three corners and
// the three edge midpoints, with the shape functions in barycentric
// coordinates l_i: l_i (2 l_i - 1) at corner i and 4 l_a l_b at the
// midpoint of edge (a, b) (O. C. Zienkiewicz, R. L. Taylor and J. Z. Zhu,
// "The Finite Element Method: Its Basis and Fundamentals", 7th ed., 2013,
// ch. 6; P. P. Silvester and R. L. Ferrari, "Finite Elements for
// Electrical Engineers", 3rd ed., 1996, ch. 4).
namespace fields::detail::fem {

// Local node k = 3 + e is the midpoint of the edge opposite corner e.
inline constexpr int kNodes = 6;
inline constexpr std::array<std::array<int, 2>, 3> kEdgeCorners = {{{1, 2}, {2, 0}, {0, 1}}};

using LocalMatrix = std::array<std::array<double, kNodes>, kNodes>;
using LocalValues = std::array<double, kNodes>;

struct Gradient {
  double x = 0, y = 0;
};

// The geometry of one triangle: its area and the constant gradients of its
// barycentric coordinates.
struct TriangleGeometry {
  double area;
  std::array<Gradient, 3> barycentricGradient;
};
TriangleGeometry GeometryOf(const std::array<Point, 3>& corners);

// The stiffness matrix: integral of grad N_p . grad N_q over the triangle,
// exact by the three-point edge-midpoint rule (the integrand is quadratic).
LocalMatrix Stiffness(const TriangleGeometry& g);

// The mass matrix: integral of N_p N_q over the triangle (Silvester and
// Ferrari, ch. 4: area / 180 times 6 and -1 among the corners, -4 between a
// corner and the opposite midpoint, 0 to the others, 32 and 16 among the
// midpoints).
LocalMatrix Mass(const TriangleGeometry& g);

// The integral of each shape function: 0 at the corners, a third of the
// area at the midpoints.
LocalValues ShapeIntegrals(const TriangleGeometry& g);

// The stiffness matrix integrated over a part of the triangle (another
// triangle inside it), for a triangle cut by a material interface.
LocalMatrix PartStiffness(const TriangleGeometry& g, const std::array<Point, 3>& corners,
                          const std::array<Point, 3>& part);

// The gradient of the field with node values u at barycentric coordinates l.
Gradient GradientAt(const TriangleGeometry& g, const LocalValues& u,
                    const std::array<double, 3>& l);

// The value of the field at barycentric coordinates l.
double ValueAt(const LocalValues& u, const std::array<double, 3>& l);

// The Laplacian of the field, constant on the triangle.
double Laplacian(const TriangleGeometry& g, const LocalValues& u);

}  // namespace fields::detail::fem
