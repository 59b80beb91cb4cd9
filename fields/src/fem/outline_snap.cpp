#include "outline_snap.h"

#include <algorithm>

namespace fields::detail::fem {
namespace {

void AddOutline(std::vector<Segment>& segments, const std::vector<Point>& corners) {
  const std::size_t n = corners.size();
  const std::size_t sides = n == 2 ? 1 : n;
  for (std::size_t i = 0; i < sides; ++i) segments.push_back({corners[i], corners[(i + 1) % n]});
}

}  // namespace

std::vector<Segment> DomainSegments(const Domain& domain) {
  std::vector<Segment> segments;
  AddOutline(segments, Corners(Rectangle(domain.xMin, domain.yMin, domain.xMax, domain.yMax), 0));
  // The layer interfaces as far as the near region reaches.
  const double reachLow = std::max(domain.xMin, domain.centre.x - domain.nearRadius);
  const double reachHigh = std::min(domain.xMax, domain.centre.x + domain.nearRadius);
  for (const LayerBand& band : domain.layers)
    for (double y : {band.y0, band.y1})
      if (y > domain.yMin && y < domain.yMax) AddOutline(segments, {{reachLow, y}, {reachHigh, y}});
  for (const DielectricRegion& d : domain.dielectrics)
    AddOutline(segments, Corners(d.outline, domain.circleSides));
  for (const ConductorRegion& c : domain.conductors)
    AddOutline(segments, Corners(c.outline, domain.circleSides));
  for (const ConductorRegion& c : domain.conductors)
    if (c.bore) AddOutline(segments, Corners(*c.bore, domain.circleSides));
  return segments;
}

OutlineSnap::Axis::Axis(std::vector<double> values, double tolerance) : tolerance_(tolerance) {
  std::sort(values.begin(), values.end());
  for (double v : values)
    if (canonical_.empty() || v - canonical_.back() > tolerance) canonical_.push_back(v);
}

double OutlineSnap::Axis::operator()(double v) const {
  auto it = std::lower_bound(canonical_.begin(), canonical_.end(), v - tolerance_);
  return it != canonical_.end() && *it - v <= tolerance_ ? *it : v;
}

OutlineSnap::OutlineSnap(const Domain& domain) {
  std::vector<double> xs, ys;
  for (const Segment& s : DomainSegments(domain)) {
    xs.insert(xs.end(), {s.a.x, s.b.x});
    ys.insert(ys.end(), {s.a.y, s.b.y});
  }
  x_ = Axis(std::move(xs), domain.tolerance);
  y_ = Axis(std::move(ys), domain.tolerance);
}

}  // namespace fields::detail::fem
