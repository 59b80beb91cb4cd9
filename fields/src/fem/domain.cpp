#include "domain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "../resolution.h"
#include "../shapes.h"

namespace fields::detail::fem {
namespace {

// The box lies this many structure sizes beyond the structure on every open
// side. The far field of a line is a dipole's (a line and its image in a
// plane, or an open line whose charges sum to zero), so the box changes the
// capacitance by about (size / distance)^2, 1e-6 here, below the finest
// accuracy; the mesh grows geometrically toward it, so the distance costs
// a few rings of triangles.
constexpr double kFarBoxFactor = 1000;
// Between two ground planes the field decays as exp(-pi x / b) with b their
// distance, so the box's sides stand this many b beyond the structure
// (exp(-25), far below any accuracy).
constexpr double kClosedFarFactor = 8;
// The structure may lie at most this many sizes from the origin: beyond, the
// rounding of the coordinates (1e-16 of them) would reach the smallest
// triangles at the corners of the finest features.
constexpr double kFarthestFromOrigin = 1e4;

Outline PolygonOutline(const std::vector<fields::Point>& corners) {
  Outline outline;
  for (const fields::Point& p : corners) outline.polygon.push_back({p.x, p.y});
  return outline;
}

// A flat rectangle or trapezoid gives its strip (two corners).
Outline ConductorOutline(const Conductor& c) {
  if (c.shape == ConductorShape::Circle) return Round({{c.x, c.y}, c.radius});
  return PolygonOutline(CornersOf(c));
}

Outline BlockOutline(const DielectricBlock& b) {
  if (b.radius > 0) return Round({{b.x, b.y}, b.radius});
  return PolygonOutline(CornersOf(b));
}

// The near region is centred on the signals and scaled by their extent or
// the stack's height, whichever is larger: wide side grounds (a coplanar
// line's) carry little field far from the signals.
void SetNearRegion(const CrossSection& section, std::optional<double> axis, Domain& d) {
  double xMin = std::numeric_limits<double>::infinity(), xMax = -xMin, yMin = xMin, yMax = -xMin;
  for (const Conductor& c : section.conductors) {
    if (c.role != ConductorRole::Signal) continue;
    const Bounds b = BoundsOf(c);
    xMin = std::min(xMin, b.xMin);
    xMax = std::max(xMax, b.xMax);
    yMin = std::min(yMin, b.yMin);
    yMax = std::max(yMax, b.yMax);
  }
  if (axis) xMin = std::min(xMin, 2 * *axis - xMax);
  const double core = std::max({xMax - xMin, yMax - yMin, StackTop(section)});
  d.centre = {axis ? *axis : 0.5 * (xMin + xMax), 0.5 * (yMin + yMax)};
  d.nearRadius = kNearRadius * core;
}

void SetBox(const CrossSection& section, std::optional<double> axis, Domain& d) {
  const Extent e = ExtentOf(section);
  const double width = axis ? 2 * (e.xMax - *axis) : e.xMax - e.xMin;
  d.size = std::max(width, e.yMax - e.yMin);
  d.tolerance = kMergeFraction * d.size;
  d.onOutline = e.OnOutline(d.size);
  if (e.Offset() > kFarthestFromOrigin * d.size)
    throw GeometryError(
        "The cross-section's features are too small for their distance from x = 0 and y = 0; "
        "place it nearer the origin");
  SetNearRegion(section, axis, d);
  const double far = kFarBoxFactor * d.size;
  const bool closed = section.bottomGround && section.topGround;
  const double side = closed ? kClosedFarFactor * StackTop(section) : far;
  d.xMin = axis ? *axis : e.xMin - side;
  d.xMax = e.xMax + side;
  d.yMin = section.bottomGround ? 0 : e.yMin - far;
  d.yMax = section.topGround ? StackTop(section) : e.yMax + far;
  // Without a plane the far box passes no flux, so that the conductors'
  // charges sum to zero as on an open line; a grounded box would take the
  // return charge itself and converge only as 1 / ln(box size).
  const bool plane = section.bottomGround || section.topGround;
  const SideCondition far_side = plane ? SideCondition::Held : SideCondition::Free;
  d.sides[kBottom] = section.bottomGround ? SideCondition::Held : far_side;
  d.sides[kTop] = section.topGround ? SideCondition::Held : far_side;
  d.sides[kRight] = far_side;
  d.sides[kLeft] = axis ? SideCondition::MirrorAxis : far_side;
}

// A shield box is the domain's boundary itself, every side of it at 0 V;
// a ground plane coincides with its floor or lid, and the layers reach its
// walls.
void SetShieldBox(const ShieldBox& box, Domain& d) {
  d.xMin = box.left;
  d.xMax = box.right;
  d.yMin = box.bottom;
  d.yMax = box.top;
  d.sides.fill(SideCondition::Held);
}

// A round shield: the domain is its bounding square, all held at 0 V, with
// the four pieces between the square and the shield's rim as ground
// conductors. The rim is the polygon a circle of circleSides sides becomes
// (a multiple of four, so that the pieces meet at its vertices on the
// square's sides); a coaxial line's inner wire is inscribed alike, so both
// radii shrink by the same share and ln(b / a) keeps its value.
void SetRoundShield(const RoundShield& shield, Domain& d) {
  d.xMin = shield.x - shield.radius;
  d.xMax = shield.x + shield.radius;
  d.yMin = shield.y - shield.radius;
  d.yMax = shield.y + shield.radius;
  d.sides.fill(SideCondition::Held);
  const std::vector<Point> rim =
      Corners(Round({{shield.x, shield.y}, shield.radius}), d.circleSides);
  const int quarter = d.circleSides / 4;
  const Point squareCorners[] = {
      {d.xMax, d.yMax}, {d.xMin, d.yMax}, {d.xMin, d.yMin}, {d.xMax, d.yMin}};
  for (int q = 0; q < 4; ++q) {
    Outline piece;
    for (int k = q * quarter; k <= (q + 1) * quarter; ++k)
      piece.polygon.push_back(rim[static_cast<std::size_t>(k % d.circleSides)]);
    piece.polygon.push_back(squareCorners[q]);
    d.conductors.push_back({piece, kGroundLabel});
  }
}

// A cut-out in a ground plane: the domain reaches `depth` beyond the plane,
// where the solid ground behind the gap holds its far side; beside the gap
// that band is the plane's metal (a ground conductor on either side), and
// inside it the cut-out's dielectric. `outward` is -1 for the bottom plane
// (the band below y = planeY), +1 for the top one.
void AddCutout(const PlaneCutout& cutout, double planeY, double outward, Domain& d) {
  const double farY = planeY + outward * cutout.depth;
  const double low = std::min(planeY, farY), high = std::max(planeY, farY);
  const double gapLeft = cutout.centre - cutout.width / 2;
  const double gapRight = cutout.centre + cutout.width / 2;
  (outward < 0 ? d.yMin : d.yMax) = farY;
  d.conductors.push_back(
      {PolygonOutline({{d.xMin, low}, {gapLeft, low}, {gapLeft, high}, {d.xMin, high}}),
       kGroundLabel});
  d.conductors.push_back(
      {PolygonOutline({{gapRight, low}, {d.xMax, low}, {d.xMax, high}, {gapRight, high}}),
       kGroundLabel});
  d.dielectrics.push_back(
      {PolygonOutline({{gapLeft, low}, {gapRight, low}, {gapRight, high}, {gapLeft, high}}),
       cutout.er, cutout.tand});
}

// Adds a layer on top of the others; one of the same material as the layer
// under it extends that layer instead, so that no interface stands where the
// material does not change (a board's copper layer filled with the
// dielectric beside it): a thin layer's two interfaces, a thickness apart
// across the whole domain, would each be split into pieces that short.
void AddBand(Domain& d, const LayerBand& band) {
  if (!d.layers.empty() && d.layers.back().er == band.er && d.layers.back().tand == band.tand) {
    d.layers.back().y1 = band.y1;
    return;
  }
  d.layers.push_back(band);
}

}  // namespace

Domain MakeDomain(const CrossSection& section, int circleSides, std::optional<double> mirrorAxis) {
  Domain d;
  d.circleSides = circleSides;
  d.surrounding = {section.surroundingEr, section.surroundingTand};
  SetBox(section, mirrorAxis, d);
  if (section.box) SetShieldBox(*section.box, d);
  double bottom = 0;
  for (const Layer& layer : section.layers) {
    AddBand(d, {bottom, bottom + layer.thickness, layer.er, layer.tand});
    bottom += layer.thickness;
  }
  for (const DielectricBlock& b : section.blocks)
    d.dielectrics.push_back({BlockOutline(b), b.er, b.tand});
  for (const Conductor& c : section.conductors) {
    const int label = c.role == ConductorRole::Signal ? d.signals++ : kGroundLabel;
    d.conductors.push_back({ConductorOutline(c), label});
  }
  if (section.roundShield) SetRoundShield(*section.roundShield, d);
  if (section.bottomCutout) AddCutout(*section.bottomCutout, 0, -1, d);
  if (section.topCutout) AddCutout(*section.topCutout, StackTop(section), 1, d);
  return d;
}

bool Domain::Near(Point p) const {
  const double dx = p.x - centre.x, dy = p.y - centre.y;
  return dx * dx + dy * dy <= nearRadius * nearRadius;
}

Material Domain::LayerAt(double y) const {
  for (const LayerBand& band : layers)
    if (y >= band.y0 && y <= band.y1) return {band.er, band.tand};
  return surrounding;
}

namespace {

// Covers on an outline without copying a polygon's corners; a point
// farther from a circle's centre than its radius lies outside its polygon.
bool OutlineCovers(const Outline& outline, int circleSides, Point p, double tolerance) {
  if (!outline.circle) return Covers(outline.polygon, p, tolerance);
  const Circle& c = *outline.circle;
  const double dx = p.x - c.centre.x, dy = p.y - c.centre.y, reach = c.radius + tolerance;
  if (dx * dx + dy * dy > reach * reach) return false;
  return Covers(Corners(outline, circleSides), p, tolerance);
}

}  // namespace

Material MaterialAt(const Domain& domain, Point p) {
  for (auto it = domain.dielectrics.rbegin(); it != domain.dielectrics.rend(); ++it)
    if (OutlineCovers(it->outline, domain.circleSides, p, 0)) return {it->er, it->tand};
  return domain.LayerAt(p.y);
}

double ConductorDistance(const Domain& domain, Point p) {
  double nearest = std::numeric_limits<double>::infinity();
  for (const ConductorRegion& c : domain.conductors) {
    const std::vector<Point> corners = Corners(c.outline, domain.circleSides);
    const std::size_t n = corners.size(), sides = n == 2 ? 1 : n;
    for (std::size_t i = 0; i < sides; ++i)
      nearest = std::min(nearest, SegmentDistance(p, corners[i], corners[(i + 1) % n]));
  }
  return nearest;
}

}  // namespace fields::detail::fem
