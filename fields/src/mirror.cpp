#include "mirror.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fields::detail {
namespace {

// Positions that differ by less than this fraction of the structure size
// count as mirrored.
constexpr double kMirrorTolerance = 1e-9;

struct Span {
  double x, width;
};

bool Near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

// The index of the item that mirrors item i about the axis, or -1.
template <typename Item, typename Same>
int Partner(const std::vector<Item>& items, std::size_t i, double axis, double tolerance,
            Span (*span)(const Item&), Same same) {
  const Span s = span(items[i]);
  for (std::size_t k = 0; k < items.size(); ++k) {
    const Span t = span(items[k]);
    if (Near(t.x, 2 * axis - s.x - s.width, tolerance) && Near(t.width, s.width, tolerance) &&
        same(items[i], items[k]))
      return static_cast<int>(k);
  }
  return -1;
}

Span ConductorSpan(const Conductor& c) { return {c.x, c.width}; }
Span BlockSpan(const DielectricBlock& b) { return {b.x, b.width}; }

// The part of a span at x >= axis (a centred item is cut in half).
template <typename Item>
Item RightPart(Item item, double axis) {
  const double right = item.x + item.width;
  item.x = std::max(item.x, axis);
  item.width = right - item.x;
  return item;
}

}  // namespace

std::optional<Mirror> FindMirror(const CrossSection& section) {
  double xMin = std::numeric_limits<double>::infinity(), xMax = -xMin, size = 0;
  for (const Conductor& c : section.conductors) {
    xMin = std::min(xMin, c.x);
    xMax = std::max(xMax, c.x + c.width);
    size = std::max(size, c.y + c.thickness);
  }
  for (const DielectricBlock& b : section.blocks) {
    xMin = std::min(xMin, b.x);
    xMax = std::max(xMax, b.x + b.width);
  }
  for (const Layer& layer : section.layers) size += layer.thickness;
  size = std::max(size, xMax - xMin);
  const double tolerance = kMirrorTolerance * size;

  Mirror mirror;
  mirror.axis = 0.5 * (xMin + xMax);
  mirror.half = section;
  mirror.half.conductors.clear();
  mirror.half.blocks.clear();

  const auto sameConductor = [tolerance](const Conductor& a, const Conductor& b) {
    return a.role == b.role && Near(a.y, b.y, tolerance) &&
           Near(a.thickness, b.thickness, tolerance);
  };
  // The half keeps the centred items and the right member of each pair; a
  // left member takes the number of its partner.
  std::vector<int> halfSignalOf(section.conductors.size(), -1);
  for (std::size_t i = 0; i < section.conductors.size(); ++i) {
    const Conductor& c = section.conductors[i];
    const int partner =
        Partner(section.conductors, i, mirror.axis, tolerance, &ConductorSpan, sameConductor);
    if (partner < 0) return std::nullopt;
    const bool centred = partner == static_cast<int>(i);
    const bool right = !centred && c.x + 0.5 * c.width > mirror.axis;
    if (!centred && !right) continue;
    mirror.half.conductors.push_back(RightPart(c, mirror.axis));
    if (c.role == ConductorRole::Signal) {
      halfSignalOf[i] = mirror.halfSignals++;
      mirror.oddColumn.push_back(centred ? -1 : mirror.oddSignals++);
    }
  }
  for (std::size_t i = 0; i < section.conductors.size(); ++i) {
    const Conductor& c = section.conductors[i];
    if (c.role != ConductorRole::Signal) continue;
    const int partner =
        Partner(section.conductors, i, mirror.axis, tolerance, &ConductorSpan, sameConductor);
    if (partner == static_cast<int>(i)) {
      mirror.images.push_back({halfSignalOf[i], 0});
    } else if (halfSignalOf[i] >= 0) {
      mirror.images.push_back({halfSignalOf[i], +1});
    } else {
      mirror.images.push_back({halfSignalOf[partner], -1});
    }
  }

  const auto sameBlock = [tolerance](const DielectricBlock& a, const DielectricBlock& b) {
    return a.er == b.er && a.tand == b.tand && Near(a.y, b.y, tolerance) &&
           Near(a.height, b.height, tolerance);
  };
  for (std::size_t i = 0; i < section.blocks.size(); ++i) {
    const DielectricBlock& b = section.blocks[i];
    if (Partner(section.blocks, i, mirror.axis, tolerance, &BlockSpan, sameBlock) < 0)
      return std::nullopt;
    if (b.x + b.width > mirror.axis) mirror.half.blocks.push_back(RightPart(b, mirror.axis));
  }
  return mirror;
}

// With E and O the half's even and odd energy matrices: a centred signal is
// its even excitation, a pair member half the even plus or minus half the
// odd one; the whole section's energy is twice the half's, and even and odd
// parts carry no energy together.
Eigen::MatrixXd CombineMirrored(const Mirror& mirror, const Eigen::MatrixXd& even,
                                const Eigen::MatrixXd& odd) {
  const int n = static_cast<int>(mirror.images.size());
  Eigen::MatrixXd whole(n, n);
  for (int f = 0; f < n; ++f) {
    for (int g = 0; g < n; ++g) {
      const MirrorImage a = mirror.images[f], b = mirror.images[g];
      const double e = even(a.halfSignal, b.halfSignal);
      const double scale = (a.sign == 0 ? 1.0 : 0.5) * (b.sign == 0 ? 1.0 : 0.5);
      double value = 2 * scale * e;
      if (a.sign != 0 && b.sign != 0)
        value += 2 * 0.25 * a.sign * b.sign *
                 odd(mirror.oddColumn[a.halfSignal], mirror.oddColumn[b.halfSignal]);
      whole(f, g) = value;
    }
  }
  return whole;
}

}  // namespace fields::detail
