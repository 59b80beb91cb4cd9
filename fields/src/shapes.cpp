#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace fields::detail {
namespace {

Bounds BoundsOfPoints(const std::vector<Point>& points) {
  Bounds b{points.front().x, points.front().x, points.front().y, points.front().y};
  for (const Point& p : points) {
    b.xMin = std::min(b.xMin, p.x);
    b.xMax = std::max(b.xMax, p.x);
    b.yMin = std::min(b.yMin, p.y);
    b.yMax = std::max(b.yMax, p.y);
  }
  return b;
}

// The bottom and top faces of a rectangle or trapezoid, the top centred over
// the bottom.
struct Faces {
  double bottomLeft, bottomRight, topLeft, topRight, bottom, top;
};

Faces FacesOf(const Conductor& c) {
  const double topWidth = c.shape == ConductorShape::Trapezoid ? c.topWidth : c.width;
  const double centre = c.x + c.width / 2;
  return {c.x, c.x + c.width, centre - topWidth / 2, centre + topWidth / 2, c.y, c.y + c.thickness};
}

// Where the line through a and b, moved by `distance` to its right-hand
// side (outward for an anticlockwise outline's side running from a to b),
// crosses the height y.
double OffsetSideAt(Point a, Point b, double distance, double y) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  const Point shift{dy / length * distance, -dx / length * distance};
  const Point p{a.x + shift.x, a.y + shift.y};
  return p.x + (y - p.y) * dx / dy;
}

// The coating around one conductor standing on the stack top: its sides
// moved out by onSides, its top raised by overTrace, down to the stack top.
DielectricBlock CoatingAround(const Conductor& c, const Coating& coating) {
  const Faces f = FacesOf(c);
  const double top = f.top + coating.overTrace;
  const Point bottomLeft{f.bottomLeft, f.bottom}, topLeft{f.topLeft, f.top};
  const Point bottomRight{f.bottomRight, f.bottom}, topRight{f.topRight, f.top};
  DielectricBlock block;
  block.er = coating.er;
  block.tand = coating.tand;
  block.model = coating.model;
  block.referenceFrequency = coating.referenceFrequency;
  block.outline = {{OffsetSideAt(topLeft, bottomLeft, coating.onSides, f.bottom), f.bottom},
                   {OffsetSideAt(bottomRight, topRight, coating.onSides, f.bottom), f.bottom},
                   {OffsetSideAt(bottomRight, topRight, coating.onSides, top), top},
                   {OffsetSideAt(topLeft, bottomLeft, coating.onSides, top), top}};
  return block;
}

bool StandsOnStack(const Conductor& c, double stackTop) {
  return (c.shape == ConductorShape::Rectangle || c.shape == ConductorShape::Trapezoid) &&
         c.y == stackTop && c.thickness > 0;
}

}  // namespace

bool IsFlat(const Conductor& c) {
  return (c.shape == ConductorShape::Rectangle || c.shape == ConductorShape::Trapezoid) &&
         c.thickness == 0;
}

Bounds BoundsOf(const Conductor& c) {
  if (c.shape == ConductorShape::Circle)
    return {c.x - c.radius, c.x + c.radius, c.y - c.radius, c.y + c.radius};
  return BoundsOfPoints(CornersOf(c));
}

Bounds BoundsOf(const DielectricBlock& b) {
  if (b.outline.empty() && b.radius > 0)
    return {b.x - b.radius, b.x + b.radius, b.y - b.radius, b.y + b.radius};
  return BoundsOfPoints(CornersOf(b));
}

double TwiceSignedArea(const std::vector<Point>& polygon) {
  double sum = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point& a = polygon[i];
    const Point& b = polygon[(i + 1) % polygon.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

std::vector<Point> Anticlockwise(std::vector<Point> polygon) {
  if (TwiceSignedArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
  return polygon;
}

std::vector<Point> CornersOf(const Conductor& c) {
  if (c.shape == ConductorShape::Polygon) return Anticlockwise(c.outline);
  const Faces f = FacesOf(c);
  if (c.thickness == 0) return {{f.bottomLeft, f.bottom}, {f.bottomRight, f.bottom}};
  return {
      {f.bottomLeft, f.bottom}, {f.bottomRight, f.bottom}, {f.topRight, f.top}, {f.topLeft, f.top}};
}

std::vector<Point> CornersOf(const DielectricBlock& b) {
  if (!b.outline.empty()) return Anticlockwise(b.outline);
  return {{b.x, b.y}, {b.x + b.width, b.y}, {b.x + b.width, b.y + b.height}, {b.x, b.y + b.height}};
}

double StackTop(const CrossSection& section) {
  double top = 0;
  for (const Layer& layer : section.layers) top += layer.thickness;
  return top;
}

CrossSection WithCoatingExpanded(const CrossSection& section) {
  if (!section.coating) return section;
  const Coating& coating = *section.coating;
  CrossSection expanded = section;
  expanded.coating.reset();
  const double stackTop = StackTop(section);
  expanded.blocks.clear();
  for (const Conductor& c : section.conductors)
    if (StandsOnStack(c, stackTop)) expanded.blocks.push_back(CoatingAround(c, coating));
  expanded.blocks.insert(expanded.blocks.end(), section.blocks.begin(), section.blocks.end());
  if (coating.overSubstrate > 0)
    expanded.layers.push_back({coating.overSubstrate, coating.er, coating.tand, coating.model,
                               coating.referenceFrequency});
  return expanded;
}

}  // namespace fields::detail
