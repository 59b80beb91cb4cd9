#include "mqs_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <utility>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include "fields/cross_section.h"
#include "fields/solver.h"
#include "mesher.h"

namespace fields::detail::fem {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The first band of the skin layer is a third of the skin depth thick, and
// each next one this much thicker: quadratic elements follow exp(-d / delta)
// across such bands to some 1e-4 of R, with a third fewer bands than a
// growth of 1.4. Below 10 skin depths the current has fallen by exp(-10)
// and the core takes over.
constexpr double kFirstBand = 1.0 / 3;
constexpr double kBandGrowth = 1.8;
constexpr double kSkinLayerDepth = 10;
// At DC (or a skin depth beyond the conductor) the bands reach this share
// of the depth at which the receded outline would collapse, in bands of at
// least an eighth of it.
constexpr double kDeepestShare = 0.8;
constexpr double kFewestBandsDepth = 1.0 / 8;
// The exterior mesh's triangles at a circle's rim: this share of its
// radius (the field varies smoothly along it), or its polygon's side.
constexpr double kCircleSizeShare = 0.2;

double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
double Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
Point Minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
double Length(Point a) { return std::hypot(a.x, a.y); }

// The polygon anticlockwise.
std::vector<Point> Anticlockwise(std::vector<Point> p) {
  double area = 0;
  for (std::size_t i = 0; i < p.size(); ++i) area += Cross(p[i], p[(i + 1) % p.size()]);
  if (area < 0) std::reverse(p.begin(), p.end());
  return p;
}

bool Convex(const std::vector<Point>& p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Cross(Minus(p[(i + 1) % n], p[i]), Minus(p[(i + 2) % n], p[(i + 1) % n])) < 0) return false;
  return true;
}

// The left (inward, for an anticlockwise polygon) unit normal of side k.
Point SideNormal(const std::vector<Point>& p, std::size_t k) {
  const Point d = Minus(p[(k + 1) % p.size()], p[k]);
  const double length = Length(d);
  return {-d.y / length, d.x / length};
}

// A copy of a convex anticlockwise polygon whose sides lie `depth` inward
// (outward for a negative depth): each corner moves along its bisector.
std::vector<Point> Receded(const std::vector<Point>& p, double depth) {
  const std::size_t n = p.size();
  std::vector<Point> r(n);
  for (std::size_t k = 0; k < n; ++k) {
    const Point a = SideNormal(p, (k + n - 1) % n), b = SideNormal(p, k);
    const double scale = depth / (1 + Dot(a, b));
    r[k] = {p[k].x + scale * (a.x + b.x), p[k].y + scale * (a.y + b.y)};
  }
  return r;
}

// The depth at which receding a convex polygon makes a side vanish (for a
// convex polygon the first event of its straight skeleton is such an edge
// event: O. Aichholzer et al., "A novel type of skeleton for polygons",
// J. Univers. Comput. Sci. 1, 752-761, 1995).
double CollapseDepth(const std::vector<Point>& p) {
  const std::size_t n = p.size();
  std::vector<double> shift(n);
  for (std::size_t k = 0; k < n; ++k) {
    const Point a = SideNormal(p, (k + n - 1) % n), b = SideNormal(p, k);
    shift[k] = std::abs(Cross(a, b)) / (1 + Dot(a, b));
  }
  double depth = kInfinity;
  for (std::size_t k = 0; k < n; ++k) {
    const double sum = shift[k] + shift[(k + 1) % n];
    if (sum > 0) depth = std::min(depth, Length(Minus(p[(k + 1) % n], p[k])) / sum);
  }
  return depth;
}

double PolygonGap(const std::vector<Point>& a, const std::vector<Point>& b) {
  double gap = kInfinity;
  for (const Point& p : a)
    for (std::size_t j = 0; j < b.size(); ++j)
      gap = std::min(gap, SegmentDistance(p, b[j], b[(j + 1) % b.size()]));
  return gap;
}

// The depths of the bands' lower faces, from a third of the smallest skin
// depth down to 10 times the largest.
std::vector<double> BandDepths(double deepest, double smallestSkin, double largestSkin) {
  std::vector<double> depths;
  double band = std::min(kFirstBand * smallestSkin, kFewestBandsDepth * deepest);
  double depth = band;
  while (depth <= deepest && depth - band < kSkinLayerDepth * largestSkin) {
    depths.push_back(depth);
    band *= kBandGrowth;
    depth += band;
  }
  return depths;
}

// A mesh node on an outline: its place along the outline (side + fraction).
struct RingNode {
  int node;
  double place;
};

// The exterior mesh's nodes on a closed polygon, in order along it.
std::vector<RingNode> NodesOn(const Mesh& mesh, const std::vector<Point>& p, double tolerance) {
  std::vector<RingNode> ring;
  const std::size_t n = p.size();
  for (int i = 0; i < static_cast<int>(mesh.points.size()); ++i) {
    const Point q = mesh.points[i];
    for (std::size_t k = 0; k < n; ++k) {
      const Point a = p[k], b = p[(k + 1) % n];
      if (SegmentDistance(q, a, b) > tolerance) continue;
      const Point d = Minus(b, a);
      const double t = std::clamp(Dot(Minus(q, a), d) / Dot(d, d), 0.0, 1.0);
      ring.push_back({i, std::fmod(static_cast<double>(k) + t, static_cast<double>(n))});
      break;
    }
  }
  std::sort(ring.begin(), ring.end(),
            [](const RingNode& u, const RingNode& v) { return u.place < v.place; });
  return ring;
}

Point PlaceOn(const std::vector<Point>& p, double place) {
  const std::size_t n = p.size();
  const auto k = static_cast<std::size_t>(std::floor(place)) % n;
  const double t = place - std::floor(place);
  const Point a = p[k], b = p[(k + 1) % n];
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

class MeshBuilder {
 public:
  explicit MeshBuilder(Mesh exterior) {
    result_.mesh = std::move(exterior);
    result_.conductorOf.assign(result_.mesh.triangles.size(), -1);
  }

  int AddPoint(Point p) {
    result_.mesh.points.push_back(p);
    return static_cast<int>(result_.mesh.points.size()) - 1;
  }

  void AddTriangle(std::array<int, 3> t, int conductor) {
    const std::vector<Point>& p = result_.mesh.points;
    if (Cross(Minus(p[t[1]], p[t[0]]), Minus(p[t[2]], p[t[0]])) < 0) std::swap(t[1], t[2]);
    result_.mesh.triangles.push_back(t);
    result_.conductorOf.push_back(conductor);
  }

  const Mesh& mesh() const { return result_.mesh; }
  MqsMesh Take() { return std::move(result_); }

 private:
  MqsMesh result_;
};

// One boundary of a conductor: its polygon (anticlockwise), the side the
// metal lies on (+1 inside, -1 outside: a bore) and the deepest band.
struct Boundary {
  std::vector<Point> polygon;
  double sense;
  double deepest;
};

// Lays the skin bands under a boundary and returns the deepest ring's nodes.
// The skin depths at the highest and the lowest frequency of a mesh.
struct SkinRange {
  double smallest, largest;
};

std::vector<int> AddBands(MeshBuilder& builder, const Boundary& b, double tolerance, SkinRange skin,
                          int conductor) {
  const std::vector<RingNode> ring = NodesOn(builder.mesh(), b.polygon, tolerance);
  std::vector<int> outer;
  for (const RingNode& r : ring) outer.push_back(r.node);
  for (double depth : BandDepths(b.deepest, skin.smallest, skin.largest)) {
    const std::vector<Point> receded = Receded(b.polygon, b.sense * depth);
    std::vector<int> inner;
    for (const RingNode& r : ring) inner.push_back(builder.AddPoint(PlaceOn(receded, r.place)));
    const std::size_t n = outer.size();
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      builder.AddTriangle({outer[i], outer[j], inner[j]}, conductor);
      builder.AddTriangle({outer[i], inner[j], inner[i]}, conductor);
    }
    outer = std::move(inner);
  }
  return outer;
}

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using CoreVertex = CGAL::Triangulation_vertex_base_with_info_2<int, Kernel>;
using CoreStructure =
    CGAL::Triangulation_data_structure_2<CoreVertex,
                                         CGAL::Constrained_triangulation_face_base_2<Kernel>>;
using CoreCdt =
    CGAL::Constrained_Delaunay_triangulation_2<Kernel, CoreStructure, CGAL::Exact_predicates_tag>;

// The faces' nesting in the rings: 0 outside every ring, and one more
// across each ring's constraint, so the metal between the outline's ring
// and a bore's is 1. Flooding across the unconstrained edges from the
// infinite face decides it by the triangulation's own topology, where a
// test of a flat triangle's centroid against a ring's nearly collinear
// nodes could take it on either side (the "mark domains" step of CGAL's
// 2-D triangulation manual, sec. "Triangulating a polygonal domain").
std::map<CoreCdt::Face_handle, int> Nesting(const CoreCdt& cdt) {
  std::map<CoreCdt::Face_handle, int> nesting;
  std::vector<CoreCdt::Edge> crossings;
  const auto flood = [&](CoreCdt::Face_handle start, int level) {
    std::vector<CoreCdt::Face_handle> stack = {start};
    while (!stack.empty()) {
      const CoreCdt::Face_handle face = stack.back();
      stack.pop_back();
      if (!nesting.emplace(face, level).second) continue;
      for (int i = 0; i < 3; ++i) {
        const CoreCdt::Face_handle next = face->neighbor(i);
        if (nesting.count(next)) continue;
        if (cdt.is_constrained({face, i}))
          crossings.push_back({face, i});
        else
          stack.push_back(next);
      }
    }
  };
  flood(cdt.infinite_face(), 0);
  while (!crossings.empty()) {
    const CoreCdt::Edge e = crossings.back();
    crossings.pop_back();
    const CoreCdt::Face_handle next = e.first->neighbor(e.second);
    if (!nesting.count(next)) flood(next, nesting.at(e.first) + 1);
  }
  return nesting;
}

// The core: the constrained Delaunay triangulation of the deepest rings,
// the triangles inside the outline's ring and outside the bore's.
void AddCore(MeshBuilder& builder, const std::vector<std::vector<int>>& rings, int conductor) {
  CoreCdt cdt;
  for (const std::vector<int>& ring : rings) {
    std::vector<CoreCdt::Vertex_handle> handles;
    for (int node : ring) {
      const Point p = builder.mesh().points[node];
      handles.push_back(cdt.insert({p.x, p.y}));
      handles.back()->info() = node;
    }
    for (std::size_t i = 0; i < handles.size(); ++i)
      cdt.insert_constraint(handles[i], handles[(i + 1) % handles.size()]);
  }
  const std::map<CoreCdt::Face_handle, int> nesting = Nesting(cdt);
  for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face) {
    if (nesting.at(face) != 1) continue;
    builder.AddTriangle({face->vertex(0)->info(), face->vertex(1)->info(), face->vertex(2)->info()},
                        conductor);
  }
}

// The sizes of the exterior mesh: growing from each conductor's corners
// (down to a fraction of the skin depth, where the current crowds) and
// from its surface.
class ExteriorSize {
 public:
  ExteriorSize(const MqsDomain& domain, const MqsGrading& grading) : growth_(grading.growth) {
    const int sides = domain.box.circleSides;
    for (const MqsConductor& c : domain.conductors) {
      const double skin = SkinDepth(grading.frequency, c.conductivity);
      AddSurface(c.outline, sides, c.plane, grading, skin);
      if (c.bore) AddSurface(*c.bore, sides, false, grading, skin);
    }
  }

  double operator()(Point p) const {
    double size = kInfinity;
    for (const Seed& s : corners_) size = std::min(size, s.size + growth_ * Length(Minus(p, s.at)));
    for (const Surface& s : surfaces_) {
      double distance = kInfinity;
      if (s.circle) {
        distance = std::abs(Length(Minus(p, s.circle->centre)) - s.circle->radius);
      } else {
        for (std::size_t k = 0; k < s.polygon.size(); ++k)
          distance = std::min(
              distance, SegmentDistance(p, s.polygon[k], s.polygon[(k + 1) % s.polygon.size()]));
      }
      size = std::min(size, s.AlongSurface(p) + growth_ * distance);
    }
    return size;
  }

 private:
  struct Seed {
    Point at;
    double size;
  };
  // Along a polygon's surface the size is `size` near its corners and
  // grows as `alongGrowth` times the distance to the nearest corner: the
  // current along a face varies on the scale of the distance from the edge
  // it crowds at, so a wide ground's far reaches need few nodes (their
  // number grows as the logarithm of the ground's width, not as the width).
  struct Surface {
    std::vector<Point> polygon;
    std::optional<Circle> circle;
    double size;
    double alongGrowth = 0;

    double AlongSurface(Point p) const {
      if (circle) return size;
      double nearest = kInfinity;
      for (const Point& q : polygon) nearest = std::min(nearest, Length(Minus(p, q)));
      return std::max(size, alongGrowth * nearest);
    }
  };

  void AddSurface(const Outline& outline, int sides, bool plane, const MqsGrading& grading,
                  double skinDepth) {
    const std::vector<Point> p = Corners(outline, sides);
    const std::size_t n = p.size();
    double shortest = kInfinity;
    for (std::size_t k = 0; k < n; ++k)
      shortest = std::min(shortest, Length(Minus(p[(k + 1) % n], p[k])));
    if (plane) return;
    if (outline.circle) {
      surfaces_.push_back(
          {{}, outline.circle, std::max(shortest, kCircleSizeShare * outline.circle->radius)});
      return;
    }
    surfaces_.push_back({p, std::nullopt, shortest * 4 * grading.cornerFraction, grading.growth});
    const double corner = std::min(grading.cornerFraction * shortest, 0.5 * skinDepth);
    for (const Point& q : p) corners_.push_back({q, corner});
  }

  double growth_;
  std::vector<Seed> corners_;
  std::vector<Surface> surfaces_;
};

Boundary OutlineBoundary(const MqsConductor& c, int sides) {
  const std::vector<Point> p = Anticlockwise(Corners(c.outline, sides));
  if (!Convex(p)) throw GeometryError("The losses are computed for convex conductors only");
  double deepest = CollapseDepth(p);
  if (c.bore) deepest = std::min(deepest, PolygonGap(p, Corners(*c.bore, sides)));
  return {p, 1, kDeepestShare * deepest};
}

Boundary BoreBoundary(const MqsConductor& c, int sides) {
  const std::vector<Point> p = Anticlockwise(Corners(*c.bore, sides));
  const double gap = PolygonGap(p, Corners(c.outline, sides));
  return {p, -1, 0.5 * kDeepestShare * gap};
}

bool OnBox(const Domain& box, Point p) {
  const double t = box.tolerance;
  return std::abs(p.x - box.xMin) <= t || std::abs(p.x - box.xMax) <= t ||
         std::abs(p.y - box.yMin) <= t || std::abs(p.y - box.yMax) <= t;
}

// Every edge inside the box bounds exactly two triangles and every other
// lies on the box: a mesh whose skin layer or core overlaps its neighbours
// would give a wrong answer rather than none.
void RequireConforming(const Mesh& mesh, const Domain& box) {
  std::map<std::pair<int, int>, int> edges;
  for (const auto& t : mesh.triangles)
    for (int k = 0; k < 3; ++k) ++edges[std::minmax(t[k], t[(k + 1) % 3])];
  for (const auto& [edge, triangles] : edges) {
    const bool outer = OnBox(box, mesh.points[edge.first]) && OnBox(box, mesh.points[edge.second]);
    if (triangles > 2 || (triangles == 1 && !outer))
      throw SolverFailure("The field solver could not mesh the conductors' skin layers");
  }
}

}  // namespace

MqsMesh MakeMqsMesh(const MqsDomain& domain, const MqsGrading& grading) {
  const ExteriorSize size(domain, grading);
  Mesher mesher(domain.box, [&size](Point p) { return size(p); });
  MeshBuilder builder(mesher.Extract());
  const double tolerance = 4 * domain.box.tolerance;
  const int sides = domain.box.circleSides;
  for (std::size_t i = 0; i < domain.conductors.size(); ++i) {
    const MqsConductor& c = domain.conductors[i];
    const int label = static_cast<int>(i);
    const double lowest = grading.lowest > 0 ? grading.lowest : grading.frequency;
    const SkinRange skin{SkinDepth(grading.frequency, c.conductivity),
                         SkinDepth(lowest, c.conductivity)};
    Boundary outline = OutlineBoundary(c, sides);
    if (c.bore) outline.deepest *= 0.5;
    std::vector<std::vector<int>> rings = {AddBands(builder, outline, tolerance, skin, label)};
    if (c.bore) rings.push_back(AddBands(builder, BoreBoundary(c, sides), tolerance, skin, label));
    AddCore(builder, rings, label);
  }
  RequireConforming(builder.mesh(), domain.box);
  return builder.Take();
}

}  // namespace fields::detail::fem
