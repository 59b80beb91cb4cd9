#include "mesher.h"

#include "fields/solver.h"
#include "outline_snap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_Delaunay_triangulation_face_base_2.h>
#include <CGAL/Constrained_triangulation_face_base_2.h>
#include <CGAL/Delaunay_mesh_criteria_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

namespace fields::detail::fem {
namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase =
    CGAL::Triangulation_vertex_base_with_info_2<int, Kernel,
                                                CGAL::Delaunay_mesh_vertex_base_2<Kernel>>;
// Each face knows its triangle in the last extracted mesh (-1: none); a
// type of its own, so that the triangulation's type is this mesher's alone
// and the conformity rule below applies to it only.
struct MeshTriangle {
  int index = -1;
};
using FaceBase = CGAL::Delaunay_mesh_face_base_2<
    Kernel,
    CGAL::Constrained_Delaunay_triangulation_face_base_2<
        Kernel, CGAL::Constrained_triangulation_face_base_2<
                    Kernel, CGAL::Triangulation_face_base_with_info_2<MeshTriangle, Kernel>>>>;
using Structure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Cdt =
    CGAL::Constrained_Delaunay_triangulation_2<Kernel, Structure, CGAL::Exact_predicates_tag>;
using CgalPoint = Kernel::Point_2;

// The conductors' metal, which the field does not enter: the regions inside
// an outline and outside its bore.
class Metal {
 public:
  explicit Metal(const Domain& domain) {
    for (const ConductorRegion& c : domain.conductors) {
      Region region{Corners(c.outline, domain.circleSides), {}};
      if (region.outline.size() < 3) continue;
      if (c.bore) region.bore = Corners(*c.bore, domain.circleSides);
      for (const Point& p : region.outline) region.box.Add(p);
      regions_.push_back(std::move(region));
    }
  }

  bool Contains(Point p) const {
    for (const Region& r : regions_)
      if (r.box.Holds(p) && Covers(r.outline, p, 0) && !(r.bore.size() > 2 && Covers(r.bore, p, 0)))
        return true;
    return false;
  }

 private:
  struct Box {
    double xMin = std::numeric_limits<double>::infinity(), xMax = -xMin, yMin = xMin, yMax = -xMin;
    void Add(Point p) {
      xMin = std::min(xMin, p.x);
      xMax = std::max(xMax, p.x);
      yMin = std::min(yMin, p.y);
      yMax = std::max(yMax, p.y);
    }
    bool Holds(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  };
  struct Region {
    std::vector<Point> outline, bore;
    Box box;
  };
  std::vector<Region> regions_;
};

// The metal of the triangulation this thread is refining, for the
// conformity rule below (CGAL builds that rule without arguments).
thread_local const Metal* refinedMetal = nullptr;

bool InMetal(const Cdt::Face_handle& face) {
  const CgalPoint centre =
      CGAL::centroid(face->vertex(0)->point(), face->vertex(1)->point(), face->vertex(2)->point());
  return refinedMetal && refinedMetal->Contains({centre.x(), centre.y()});
}

}  // namespace
}  // namespace fields::detail::fem

// Delaunay refinement keeps every constrained edge Gabriel (no vertex inside
// the circle on it as diameter) so that no circumcentre it inserts falls
// beyond a boundary (Shewchuk 2002, lemma on encroachment). Only the
// vertices on the meshed side can make a triangle whose circumcentre crosses
// the edge, so a vertex seen across the edge from inside a conductor's metal
// does not count: otherwise the opposite face of a thin, wide conductor (a
// coplanar line's side ground) would split its whole outline into pieces as
// short as its thickness. A point about to be inserted still encroaches
// from either side. The metal is told apart by geometry, not by CGAL's
// domain marks, which are stale while a split edge's new faces are checked.
template <>
struct CGAL::Mesh_2::Is_locally_conforming_Gabriel<fields::detail::fem::Cdt> {
  using Tr = fields::detail::fem::Cdt;

  bool operator()(const Tr& tr, const Tr::Face_handle& face, int i) const {
    const Tr::Vertex_handle& a = face->vertex(Tr::cw(i));
    const Tr::Vertex_handle& b = face->vertex(Tr::ccw(i));
    const Tr::Face_handle across = face->neighbor(i);
    return SideConforms(tr, face, face->vertex(i), a, b) &&
           SideConforms(tr, across, tr.tds().mirror_vertex(face, i), a, b);
  }

  bool operator()(const Tr& tr, const Tr::Vertex_handle& a, const Tr::Vertex_handle& b) const {
    Tr::Face_handle face;
    int i = 0;
    tr.is_edge(a, b, face, i);
    return (*this)(tr, face, i);
  }

  bool operator()(const Tr& tr, const Tr::Face_handle& face, int i, const Tr::Point& p) const {
    return (*this)(tr, face->vertex(Tr::cw(i)), face->vertex(Tr::ccw(i)), p);
  }

  // Whether p lies outside the circle on the edge ab as diameter.
  bool operator()(const Tr& tr, const Tr::Vertex_handle& a, const Tr::Vertex_handle& b,
                  const Tr::Point& p) const {
    return tr.geom_traits().angle_2_object()(a->point(), p, b->point()) == CGAL::ACUTE;
  }

 private:
  bool SideConforms(const Tr& tr, const Tr::Face_handle& face, const Tr::Vertex_handle& opposite,
                    const Tr::Vertex_handle& a, const Tr::Vertex_handle& b) const {
    if (tr.is_infinite(opposite) || fields::detail::fem::InMetal(face)) return true;
    return (*this)(tr, a, b, opposite->point());
  }
};

namespace fields::detail::fem {
namespace {

// The squared sine of the smallest angle that is still good: 0.125 is
// about 20.7 degrees, the bound under which Delaunay refinement provably
// terminates.
constexpr double kShapeBound = 0.125;

// No solve on a mesh of more corners than this fits any memory budget.
constexpr std::size_t kMostVertices = 20'000'000;

// Ruppert's shape criterion within the near region, with a longest edge
// that varies over the domain; without a size field only the shape counts.
class SizeFieldCriteria : public CGAL::Delaunay_mesh_criteria_2<Cdt> {
  using Base = CGAL::Delaunay_mesh_criteria_2<Cdt>;

 public:
  // The squared sine of the smallest angle, and the longest edge over the
  // wanted size (above 1: too large).
  struct Quality {
    double sine = 0, size = 0;  // as made: bad (a marked triangle)
    // The mesher refines first what compares smallest.
    bool operator<(const Quality& q) const {
      if (size > 1 || q.size > 1) return size > q.size;
      return sine < q.sine;
    }
  };

  class Is_bad {
   public:
    Is_bad(const SizeField* size, const Domain* domain) : size_(size), domain_(domain) {}

    CGAL::Mesh_2::Face_badness operator()(const Quality& q) const {
      if (q.size > 1) return CGAL::Mesh_2::IMPERATIVELY_BAD;
      return q.sine < kShapeBound ? CGAL::Mesh_2::BAD : CGAL::Mesh_2::NOT_BAD;
    }

    CGAL::Mesh_2::Face_badness operator()(const Cdt::Face_handle& face, Quality& q) const {
      const CgalPoint& a = face->vertex(0)->point();
      const CgalPoint& b = face->vertex(1)->point();
      const CgalPoint& c = face->vertex(2)->point();
      const double ab = CGAL::squared_distance(a, b), bc = CGAL::squared_distance(b, c);
      const double ca = CGAL::squared_distance(c, a);
      const double area2 = CGAL::area(a, b, c) * 2;
      // sin^2 of the angle between the two shortest sides: (2 area)^2 / (product of their squares).
      const double longest = std::max({ab, bc, ca});
      const double product = ab * bc * ca / longest;
      const Point centre{(a.x() + b.x() + c.x()) / 3, (a.y() + b.y() + c.y()) / 3};
      q.sine = domain_->Near(centre) ? area2 * area2 / product : 1;
      q.size = 0;
      if (*size_) {
        const double wanted = (*size_)(centre);
        q.size = longest / (wanted * wanted);
      }
      return (*this)(q);
    }

   private:
    const SizeField* size_;
    const Domain* domain_;
  };

  SizeFieldCriteria(const SizeField* size, const Domain* domain)
      : Base(kShapeBound), size_(size), domain_(domain) {}
  Is_bad is_bad_object() const { return Is_bad(size_, domain_); }

 private:
  const SizeField* size_;
  const Domain* domain_;
};

using Refiner = CGAL::Delaunay_mesher_2<Cdt, SizeFieldCriteria>;

CgalPoint ToCgal(Point p) { return {p.x, p.y}; }

// The horizontal segments on one line as pieces that do not overlap: the
// triangulation's refinement does not end on collinear constraints that
// overlap (a conductor's face on a layer interface), so each stretch of the
// line is inserted once, split where any segment ends.
std::vector<Segment> MergeCollinear(std::vector<Segment> line, double tolerance) {
  std::vector<double> breaks;
  for (Segment& s : line) {
    if (s.a.x > s.b.x) std::swap(s.a, s.b);
    breaks.push_back(s.a.x);
    breaks.push_back(s.b.x);
  }
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end(),
                           [tolerance](double u, double v) { return v - u <= tolerance; }),
               breaks.end());
  std::vector<Segment> pieces;
  const double y = line.front().a.y;
  for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
    const double middle = 0.5 * (breaks[k] + breaks[k + 1]);
    for (const Segment& s : line) {
      if (s.a.x < middle && s.b.x > middle) {
        pieces.push_back({{breaks[k], y}, {breaks[k + 1], y}});
        break;
      }
    }
  }
  return pieces;
}

// Inserts the segments, each horizontal line's and each vertical line's
// merged (in the frame turned by a quarter for the vertical ones).
void InsertSegments(Cdt& cdt, const Domain& domain) {
  const OutlineSnap snap(domain);
  const double tolerance = domain.tolerance;
  std::vector<Segment> segments = DomainSegments(domain);
  for (Segment& s : segments) s = {snap(s.a), snap(s.b)};
  std::map<double, std::vector<Segment>> horizontal, vertical;
  for (const Segment& s : segments) {
    if (s.a.y == s.b.y) {
      horizontal[s.a.y].push_back(s);
    } else if (s.a.x == s.b.x) {
      vertical[s.a.x].push_back({{s.a.y, s.a.x}, {s.b.y, s.b.x}});
    } else {
      cdt.insert_constraint(ToCgal(s.a), ToCgal(s.b));
    }
  }
  for (const auto& [y, line] : horizontal)
    for (const Segment& s : MergeCollinear(line, tolerance))
      cdt.insert_constraint(ToCgal(s.a), ToCgal(s.b));
  for (const auto& [x, line] : vertical)
    for (const Segment& s : MergeCollinear(line, tolerance))
      cdt.insert_constraint({s.a.y, s.a.x}, {s.b.y, s.b.x});
}

// A point inside each conductor with an interior: the centre of a triangle
// of the constrained triangulation, which lies wholly inside or outside
// every outline.
std::vector<CgalPoint> ConductorSeeds(const Cdt& cdt, const Metal& metal) {
  std::vector<CgalPoint> seeds;
  for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face) {
    const CgalPoint centre = CGAL::centroid(face->vertex(0)->point(), face->vertex(1)->point(),
                                            face->vertex(2)->point());
    if (metal.Contains({centre.x(), centre.y()})) seeds.push_back(centre);
  }
  return seeds;
}

}  // namespace

struct Mesher::Triangulation {
  Cdt cdt;
  const Domain* domain;
  std::unique_ptr<Metal> metal;
  SizeField size;
  std::unique_ptr<Refiner> refiner;
};

Mesher::Mesher(const Domain& domain, const SizeField& size, const std::vector<Point>& points)
    : triangulation_(std::make_unique<Triangulation>()) {
  Cdt& cdt = triangulation_->cdt;
  InsertSegments(cdt, domain);
  triangulation_->metal = std::make_unique<Metal>(domain);
  const std::vector<CgalPoint> seeds = ConductorSeeds(cdt, *triangulation_->metal);
  std::vector<CgalPoint> inside;
  inside.reserve(points.size());
  for (const Point& p : points) inside.push_back(ToCgal(p));
  cdt.insert(inside.begin(), inside.end());
  triangulation_->size = size;
  triangulation_->domain = &domain;
  triangulation_->refiner = std::make_unique<Refiner>(
      cdt, SizeFieldCriteria(&triangulation_->size, triangulation_->domain));
  triangulation_->refiner->set_seeds(seeds.begin(), seeds.end(), false);
  RunRefiner();
}

Mesher::~Mesher() = default;

void Mesher::RunRefiner() {
  struct MetalInScope {
    explicit MetalInScope(const Metal* metal) { refinedMetal = metal; }
    ~MetalInScope() { refinedMetal = nullptr; }
  } scope(triangulation_->metal.get());
  Refiner& refiner = *triangulation_->refiner;
  refiner.init();
  while (!refiner.is_refinement_done()) {
    refiner.step_by_step_refine_mesh();
    if (triangulation_->cdt.number_of_vertices() > kMostVertices)
      throw MeshTooLarge("The mesh of this cross-section is too large; choose a coarser accuracy");
  }
}

Mesh Mesher::Extract() {
  Cdt& cdt = triangulation_->cdt;
  Mesh mesh;
  for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) v->info() = -1;
  for (auto face = cdt.all_faces_begin(); face != cdt.all_faces_end(); ++face) face->info() = {};
  for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face) {
    if (!face->is_in_domain()) continue;
    face->info().index = static_cast<int>(mesh.triangles.size());
    std::array<int, 3> corners;
    for (int k = 0; k < 3; ++k) {
      auto v = face->vertex(k);
      if (v->info() < 0) {
        v->info() = static_cast<int>(mesh.points.size());
        mesh.points.push_back({v->point().x(), v->point().y()});
      }
      corners[k] = v->info();
    }
    mesh.triangles.push_back(corners);
  }
  return mesh;
}

void Mesher::Refine(const std::vector<double>& wanted) {
  // The wanted sizes live on a copy of the mesh they were computed on, where
  // every new triangle's centre is looked up.
  const Cdt background(triangulation_->cdt);
  Cdt::Face_handle hint = background.finite_faces_begin();
  triangulation_->size = [&background, &wanted, &hint](Point p) {
    hint = background.locate({p.x, p.y}, hint);
    const int t = background.is_infinite(hint) ? -1 : hint->info().index;
    return t < 0 ? std::numeric_limits<double>::infinity() : wanted[t];
  };
  triangulation_->refiner->set_criteria(
      SizeFieldCriteria(&triangulation_->size, triangulation_->domain));
  RunRefiner();
  triangulation_->size = nullptr;
}

}  // namespace fields::detail::fem
