#pragma once

#include <optional>
#include <vector>

// Plane geometry of the finite-element domain: points, and the outlines of
// conductors and dielectric regions (polygons, circles and zero-thickness
// strips), with the point tests the mesh labelling needs.
namespace fields::detail::fem {

struct Point {
  double x = 0, y = 0;
};

struct Circle {
  Point centre;
  double radius = 0;
};

// A closed boundary. A polygon lists its corners in order (either sense);
// two corners make a zero-thickness strip. A circle is kept as such and
// becomes a polygon only when it is meshed (see Corners), so that the
// accuracy decides how finely it is approximated.
struct Outline {
  std::vector<Point> polygon;
  std::optional<Circle> circle;
};

Outline Rectangle(double x0, double y0, double x1, double y1);
Outline Strip(Point a, Point b);
Outline Round(Circle circle);

// The corners the mesh sees: the polygon, or a circle as a regular polygon
// of that many sides inscribed in it.
std::vector<Point> Corners(const Outline& outline, int circleSides);

// Whether a point lies inside a closed outline or within `tolerance` of its
// boundary (for a strip: of the segment).
bool Covers(const std::vector<Point>& corners, Point p, double tolerance);
// Covers for the polygon of a circle (its corners in order from angle 0,
// possibly moved by rounding): only the sides at the point's angle can be
// near it, so the test takes constant time.
bool CoversRound(const std::vector<Point>& corners, const Circle& circle, Point p,
                 double tolerance);

double SegmentDistance(Point p, Point a, Point b);

}  // namespace fields::detail::fem
