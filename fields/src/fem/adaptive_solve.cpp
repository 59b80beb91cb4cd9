#include "adaptive_solve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "elements.h"
#include "fields/solver.h"
#include "mesher.h"

namespace fields::detail::fem {
namespace {

// The order of the elements: the squared error indicator of a triangle
// falls as h^(2 p + 2) where the solution is smooth.
constexpr double kElementOrder = 2;
// The most a triangle shrinks in one level.
constexpr double kSmallestShrink = 0.2;

// Working memory of one level, a generous estimate: the sparse factor of a
// 2-D P2 mesh under minimum-degree ordering holds some 8 log2(n) + 20
// entries per unknown (a value and an index each), besides the potentials
// and the element data.
std::size_t MemoryEstimate(std::size_t nodes, std::size_t triangles, std::size_t columns) {
  const double n = static_cast<double>(nodes);
  const double factor = n * (8 * std::log2(std::max(n, 2.0)) + 20) * 12;
  const double perNode = 8.0 * (2 + 2 * static_cast<double>(columns)) + 40;
  const double perTriangle = 8.0 * (36 + 12);
  return static_cast<std::size_t>(factor + n * perNode + perTriangle * triangles);
}

void RequireBudget(const P2Space& space, const ProblemSet& set, std::size_t budget) {
  std::size_t columns = 0;
  for (const Excitations& x : set.problems) columns += static_cast<std::size_t>(x.columns);
  const std::size_t needed = MemoryEstimate(space.nodes.size(), space.elementNodes.size(), columns);
  if (needed <= budget) return;
  throw MeshTooLarge("The mesh of this cross-section needs about " + std::to_string(needed >> 20) +
                     " MiB, more than the budget of " + std::to_string(budget >> 20) +
                     " MiB; choose a coarser accuracy");
}

std::vector<double> SumIndicators(const std::vector<ProblemResult>& results) {
  std::vector<double> sum(results.front().indicators.size(), 0.0);
  for (const ProblemResult& r : results)
    for (std::size_t t = 0; t < sum.size(); ++t) sum[t] += r.indicators[t];
  return sum;
}

double LargestEstimate(const std::vector<ProblemResult>& results) {
  double largest = 0;
  for (const ProblemResult& r : results) largest = std::max(largest, r.estimate);
  return largest;
}

double Distance(Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

// A conductor corner where the field is singular, and the size of the
// field's detail there: the shortest of the conductor's sides at it and
// its distances to the other conductors, the ground planes and the mirror
// axis (Ruppert's local feature size).
// A circle has no corner: it enters as its centre and radius, the distance
// measured to its rim, and the radius bounds its feature size.
struct Corner {
  Point at;
  double feature;
  double radius = 0;
  double DistanceTo(Point p) const { return std::abs(Distance(p, at) - radius); }
};

double PlaneDistance(const Domain& d, Point p) {
  double distance = std::numeric_limits<double>::infinity();
  if (d.sides[kBottom] == SideCondition::Held) distance = std::min(distance, p.y - d.yMin);
  if (d.sides[kTop] == SideCondition::Held) distance = std::min(distance, d.yMax - p.y);
  if (d.sides[kLeft] == SideCondition::MirrorAxis) distance = std::min(distance, p.x - d.xMin);
  return distance > d.tolerance ? distance : std::numeric_limits<double>::infinity();
}

// The distance from a point to the nearest conductor that `counts`.
template <typename Counts>
double NearestConductor(const Domain& domain, Point p, Counts counts) {
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t j = 0; j < domain.conductors.size(); ++j) {
    if (!counts(j)) continue;
    const std::vector<Point> other = Corners(domain.conductors[j].outline, domain.circleSides);
    const std::size_t m = other.size(), sides = m == 2 ? 1 : m;
    for (std::size_t e = 0; e < sides; ++e)
      nearest = std::min(nearest, SegmentDistance(p, other[e], other[(e + 1) % m]));
  }
  return nearest;
}

// The distance from a point of conductor i to the nearest other conductor.
double OthersDistance(const Domain& domain, std::size_t i, Point p) {
  return NearestConductor(domain, p, [i](std::size_t j) { return j != i; });
}

// A ground conductor's corner far from every signal sees a weak field, and
// its singularity holds a share of the energy that falls with that
// distance: its feature size is at least this fraction of the distance to
// the nearest signal, so that the far corners of wide coplanar grounds
// start coarse (the adaptive loop refines them should the estimator ask).
// Half the distance: the 30 mm wide side grounds of the coplanar lines of
// the benchmarks start with 8 to 9 % fewer unknowns than at a quarter, and
// the first mesh's estimated error rises by 1 to 2 %; at the whole distance
// or more the first mesh misses the Fast target and a second level follows.
constexpr double kFarCornerFraction = 0.5;

double SignalDistance(const Domain& domain, Point p) {
  return NearestConductor(domain, p,
                          [&domain](std::size_t j) { return domain.conductors[j].label >= 0; });
}

std::vector<Corner> ConductorCorners(const Domain& domain) {
  std::vector<Corner> corners;
  for (std::size_t i = 0; i < domain.conductors.size(); ++i) {
    const Outline& outline = domain.conductors[i].outline;
    if (outline.circle) {
      const Circle& c = *outline.circle;
      double feature = std::min(c.radius, PlaneDistance(domain, c.centre) - c.radius);
      feature = std::min(feature, OthersDistance(domain, i, c.centre) - c.radius);
      corners.push_back({c.centre, feature, c.radius});
      continue;
    }
    const std::vector<Point>& polygon = outline.polygon;
    const std::size_t n = polygon.size();
    for (std::size_t k = 0; k < n; ++k) {
      const Point p = polygon[k];
      double feature =
          std::min(Distance(p, polygon[(k + 1) % n]), Distance(p, polygon[(k + n - 1) % n]));
      feature = std::min({feature, PlaneDistance(domain, p), OthersDistance(domain, i, p)});
      if (domain.conductors[i].label == kGroundLabel)
        feature = std::max(feature, kFarCornerFraction * SignalDistance(domain, p));
      corners.push_back({p, feature});
    }
  }
  return corners;
}

// The first mesh: triangles growing geometrically away from the conductors'
// corners, where the field is singular, from a fraction of the local
// feature size.
SizeField InitialSize(const Domain& domain, const AdaptiveSettings& settings) {
  return [growth = settings.initialGrowth, fraction = settings.cornerFraction,
          corners = ConductorCorners(domain)](Point p) {
    double size = std::numeric_limits<double>::infinity();
    for (const Corner& c : corners)
      size = std::min(size, growth * c.DistanceTo(p) + fraction * c.feature);
    return size;
  };
}

double LongestSide(const Mesh& mesh, const std::array<int, 3>& t) {
  const Point a = mesh.points[t[0]], b = mesh.points[t[1]], c = mesh.points[t[2]];
  return std::max({Distance(a, b), Distance(b, c), Distance(c, a)});
}

// The sizes that equidistribute the error: every triangle whose indicator
// exceeds `share` of the mean shrinks so that its indicator, falling as
// h^(2 p + 2), would meet it (O. C. Zienkiewicz and J. Z. Zhu, "A simple
// error estimator and adaptive procedure for practical engineering
// analysis", Int. J. Numer. Methods Eng. 24, 337-357, 1987); the others
// stay.
std::vector<double> WantedSizes(const Mesh& mesh, const std::vector<double>& indicators,
                                double share) {
  double total = 0;
  for (double eta : indicators) total += eta;
  const double allowed = share * total / static_cast<double>(indicators.size());
  std::vector<double> wanted(indicators.size(), std::numeric_limits<double>::infinity());
  for (std::size_t t = 0; t < indicators.size(); ++t) {
    if (indicators[t] <= allowed) continue;
    const double shrink = std::pow(allowed / indicators[t], 1 / (2 * kElementOrder + 2));
    wanted[t] = std::max(shrink, kSmallestShrink) * LongestSide(mesh, mesh.triangles[t]);
  }
  return wanted;
}

}  // namespace

AdaptiveResult SolveAdaptively(const Domain& domain, const ProblemSet& set,
                               const AdaptiveSettings& settings, std::size_t memoryBudget,
                               const SolveControl& control, const std::vector<Point>& startPoints) {
  Mesher mesher(domain, InitialSize(domain, settings), startPoints);
  control.Poll();
  AdaptiveResult result;
  Level previous;
  for (int level = 0;; ++level) {
    result.mesh = mesher.Extract();
    result.space = MakeP2Space(domain, result.mesh);
    RequireBudget(result.space, set, memoryBudget);
    const Elements elements = MakeElements(domain, result.mesh);
    result.problems = SolveProblems(result.space, elements, set.problems, control);
    result.unknowns = 0;
    for (const ProblemResult& r : result.problems) result.unknowns += r.unknowns;
    const Level current{set.combine(result.problems), static_cast<double>(result.unknowns)};
    const double estimate = LargestEstimate(result.problems);
    result.limit = level == 0 ? Estimated(current, estimate)
                              : Extrapolate(previous, current, level == 1, estimate);
    const double done = std::log(result.limit.error) / std::log(settings.targetError);
    control.Report(std::clamp(done, 0.0, 0.95));
    if (result.limit.error <= settings.targetError || level >= settings.maxLevels) break;
    previous = current;
    mesher.Refine(WantedSizes(result.mesh, SumIndicators(result.problems), settings.refinedShare));
    control.Poll();
  }
  return result;
}

}  // namespace fields::detail::fem
