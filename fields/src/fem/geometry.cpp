#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fields::detail::fem {

Outline Rectangle(double x0, double y0, double x1, double y1) {
  return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, std::nullopt};
}

Outline Strip(Point a, Point b) { return {{a, b}, std::nullopt}; }

Outline Round(Circle circle) { return {{}, circle}; }

std::vector<Point> Corners(const Outline& outline, int circleSides) {
  if (!outline.circle) return outline.polygon;
  const Circle& c = *outline.circle;
  std::vector<Point> corners(static_cast<std::size_t>(circleSides));
  for (int k = 0; k < circleSides; ++k) {
    const double angle = 2 * std::numbers::pi * k / circleSides;
    corners[k] = {c.centre.x + c.radius * std::cos(angle), c.centre.y + c.radius * std::sin(angle)};
  }
  return corners;
}

double SegmentDistance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = p.x - a.x - t * dx, ey = p.y - a.y - t * dy;
  return std::sqrt(ex * ex + ey * ey);
}

namespace {

// Even-odd crossing test (W. R. Franklin's ray crossing).
bool Inside(const std::vector<Point>& corners, Point p) {
  bool inside = false;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Point a = corners[i], b = corners[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

// Whether p lies beyond the corners' bounding box by more than the tolerance:
// most points tested lie far from most outlines, and this saves their
// distances to every side.
bool OutsideBox(const std::vector<Point>& corners, Point p, double tolerance) {
  bool left = true, right = true, below = true, above = true;
  for (const Point& c : corners) {
    left = left && p.x < c.x - tolerance;
    right = right && p.x > c.x + tolerance;
    below = below && p.y < c.y - tolerance;
    above = above && p.y > c.y + tolerance;
  }
  return left || right || below || above;
}

}  // namespace

bool Covers(const std::vector<Point>& corners, Point p, double tolerance) {
  if (corners.empty() || OutsideBox(corners, p, tolerance)) return false;
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (n == 2 && i == 1) break;
    if (SegmentDistance(p, corners[i], corners[(i + 1) % n]) <= tolerance) return true;
  }
  return n > 2 && Inside(corners, p);
}

bool CoversRound(const std::vector<Point>& corners, const Circle& circle, Point p,
                 double tolerance) {
  const double dx = p.x - circle.centre.x, dy = p.y - circle.centre.y;
  if (std::hypot(dx, dy) > circle.radius + tolerance) return false;
  const int n = static_cast<int>(corners.size());
  double angle = std::atan2(dy, dx);
  if (angle < 0) angle += 2 * std::numbers::pi;
  const int k = std::min(n - 1, static_cast<int>(angle / (2 * std::numbers::pi) * n));
  for (int side : {k - 1, k, k + 1}) {
    const int a = (side + n) % n;
    if (SegmentDistance(p, corners[a], corners[(a + 1) % n]) <= tolerance) return true;
  }
  // Inside when on the inner side of the side at its angle (the corners run
  // anticlockwise).
  const Point a = corners[k], b = corners[(k + 1) % n];
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) > 0;
}

}  // namespace fields::detail::fem
