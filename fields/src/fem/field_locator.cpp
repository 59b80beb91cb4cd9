#include "field_locator.h"

#include <algorithm>
#include <cmath>

#include "p2_element.h"

namespace fields::detail::fem {
namespace {

// Barycentric coordinates of p in the triangle of corners a, b, c.
std::array<double, 3> Barycentric(Point a, Point b, Point c, Point p) {
  const double det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  const double l1 = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / det;
  const double l2 = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / det;
  return {1 - l1 - l2, l1, l2};
}

}  // namespace

FieldLocator::FieldLocator(const P2Space& space, double x0, double x1, double y0, double y1,
                           int columns, int rows)
    : space_(space),
      x0_(x0),
      y0_(y0),
      dx_((x1 - x0) / columns),
      dy_((y1 - y0) / rows),
      columns_(columns),
      rows_(rows),
      buckets_(static_cast<std::size_t>(columns) * rows) {
  auto bucketOf = [](double v, double origin, double step, int count) {
    return std::clamp(static_cast<int>(std::floor((v - origin) / step)), 0, count - 1);
  };
  for (int t = 0; t < static_cast<int>(space.elementNodes.size()); ++t) {
    double xLow = 1e300, xHigh = -1e300, yLow = 1e300, yHigh = -1e300;
    for (int i = 0; i < 3; ++i) {
      const Point p = space.nodes[space.elementNodes[t][i]];
      xLow = std::min(xLow, p.x), xHigh = std::max(xHigh, p.x);
      yLow = std::min(yLow, p.y), yHigh = std::max(yHigh, p.y);
    }
    if (xHigh < x0 || xLow > x1 || yHigh < y0 || yLow > y1) continue;
    const int i0 = bucketOf(xLow, x0, dx_, columns), i1 = bucketOf(xHigh, x0, dx_, columns);
    const int j0 = bucketOf(yLow, y0, dy_, rows), j1 = bucketOf(yHigh, y0, dy_, rows);
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i)
        buckets_[static_cast<std::size_t>(j) * columns + i].push_back(t);
  }
}

std::optional<double> FieldLocator::Value(const Eigen::VectorXd& u, Point p) const {
  const int i = std::clamp(static_cast<int>(std::floor((p.x - x0_) / dx_)), 0, columns_ - 1);
  const int j = std::clamp(static_cast<int>(std::floor((p.y - y0_) / dy_)), 0, rows_ - 1);
  constexpr double kSlack = -1e-9;
  for (int t : buckets_[static_cast<std::size_t>(j) * columns_ + i]) {
    const auto& n = space_.elementNodes[t];
    const std::array<double, 3> l =
        Barycentric(space_.nodes[n[0]], space_.nodes[n[1]], space_.nodes[n[2]], p);
    if (l[0] < kSlack || l[1] < kSlack || l[2] < kSlack) continue;
    LocalValues values;
    for (int q = 0; q < kNodes; ++q) values[q] = u(n[q]);
    return ValueAt(values, l);
  }
  return std::nullopt;
}

}  // namespace fields::detail::fem
