#include "shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <string>

// Boost.Geometry's point-in-polygon test trips GCC's maybe-uninitialised
// analysis; the value is always set before use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#pragma GCC diagnostic pop

#include "shapes.h"

// Shape tests on Boost.Geometry's Cartesian polygons; a circle is its centre
// with the radius taken off the distance.
namespace fields::detail {
namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint, false>;  // anticlockwise, closed
using BgLine = bg::model::linestring<BgPoint>;

BgPolygon ToPolygon(const std::vector<Point>& anticlockwise) {
  BgPolygon polygon;
  for (const Point& p : anticlockwise) bg::append(polygon.outer(), BgPoint(p.x, p.y));
  bg::append(polygon.outer(), BgPoint(anticlockwise.front().x, anticlockwise.front().y));
  return polygon;
}

BgLine ToLine(const std::vector<Point>& ends) {
  BgLine line;
  for (const Point& p : ends) bg::append(line, BgPoint(p.x, p.y));
  return line;
}

bool IsCircle(const Conductor& c) { return c.shape == ConductorShape::Circle; }

// Distance from a circle's centre to another conductor's outline or
// interior (0 inside).
double DistanceFromPoint(const BgPoint& centre, const Conductor& other) {
  if (IsCircle(other))
    return std::max(0.0, std::hypot(centre.x() - other.x, centre.y() - other.y) - other.radius);
  if (IsFlat(other)) return bg::distance(centre, ToLine(CornersOf(other)));
  return bg::distance(centre, ToPolygon(CornersOf(other)));
}

// The shape's own distance to another, for two non-circles.
double OutlineDistance(const Conductor& a, const Conductor& b) {
  if (IsFlat(a) && IsFlat(b)) return bg::distance(ToLine(CornersOf(a)), ToLine(CornersOf(b)));
  if (IsFlat(a)) return bg::distance(ToLine(CornersOf(a)), ToPolygon(CornersOf(b)));
  if (IsFlat(b)) return bg::distance(ToLine(CornersOf(b)), ToPolygon(CornersOf(a)));
  return bg::distance(ToPolygon(CornersOf(a)), ToPolygon(CornersOf(b)));
}

double LengthInside(const BgLine& line, const BgPolygon& polygon) {
  std::vector<BgLine> inside;
  bg::intersection(line, polygon, inside);
  double length = 0;
  for (const BgLine& piece : inside) length += bg::length(piece);
  return length;
}

}  // namespace

double Distance(const Conductor& a, const Conductor& b) {
  if (IsCircle(a)) return std::max(0.0, DistanceFromPoint(BgPoint(a.x, a.y), b) - a.radius);
  if (IsCircle(b)) return std::max(0.0, DistanceFromPoint(BgPoint(b.x, b.y), a) - b.radius);
  return OutlineDistance(a, b);
}

bool Overlap(const Conductor& a, const Conductor& b) {
  // A circle overlaps whatever reaches closer to its centre than its radius.
  if (IsCircle(a)) return DistanceFromPoint(BgPoint(a.x, a.y), b) < a.radius;
  if (IsCircle(b)) return DistanceFromPoint(BgPoint(b.x, b.y), a) < b.radius;
  if (IsFlat(a) && IsFlat(b))  // two horizontal strips
    return a.y == b.y && std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x);
  if (IsFlat(a)) return LengthInside(ToLine(CornersOf(a)), ToPolygon(CornersOf(b))) > 0;
  if (IsFlat(b)) return LengthInside(ToLine(CornersOf(b)), ToPolygon(CornersOf(a))) > 0;
  std::vector<BgPolygon> shared;
  bg::intersection(ToPolygon(CornersOf(a)), ToPolygon(CornersOf(b)), shared);
  double area = 0;
  for (const BgPolygon& piece : shared) area += bg::area(piece);
  return area > 0;
}

std::string PolygonProblem(const std::vector<Point>& outline) {
  if (outline.size() < 3) return "a polygon needs at least three corners";
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Point& p = outline[i];
    const Point& q = outline[(i + 1) % outline.size()];
    if (p.x == q.x && p.y == q.y) return "corner " + std::to_string(i + 1) + " is repeated";
  }
  if (TwiceSignedArea(outline) == 0) return "the polygon has no area";
  bg::validity_failure_type failure;
  if (bg::is_valid(ToPolygon(Anticlockwise(outline)), failure)) return "";
  if (failure == bg::failure_self_intersections) return "the polygon's sides cross";
  if (failure == bg::failure_spikes) return "the polygon folds back on itself";
  return "the polygon is not a simple closed outline";
}

}  // namespace fields::detail
