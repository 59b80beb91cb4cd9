#include "mesher.h"

#include <cmath>
#include <limits>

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
// Each face knows its triangle in the last extracted mesh (-1: none).
using FaceBase = CGAL::Delaunay_mesh_face_base_2<
    Kernel, CGAL::Constrained_Delaunay_triangulation_face_base_2<
                Kernel, CGAL::Constrained_triangulation_face_base_2<
                            Kernel, CGAL::Triangulation_face_base_with_info_2<int, Kernel>>>>;
using Structure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Structure, CGAL::Exact_predicates_tag>;
using CgalPoint = Kernel::Point_2;

// The squared sine of the smallest angle that is still good: 0.125 is
// about 20.7 degrees, the bound under which Delaunay refinement provably
// terminates.
constexpr double kShapeBound = 0.125;

// The shape of a triangle matters only this many structure sizes from the
// structure's centre. Beyond, the field is weak and smooth (a dipole's, or
// decaying exponentially between two planes), and a thin layer reaching
// the far box would otherwise need triangles as small as its thickness all
// along it; there the Delaunay triangles may be long and flat, and the
// error estimator refines them where they matter.
constexpr double kShapeRadius = 30;

// Where the shape criterion holds: a disc around the structure.
struct ShapeRegion {
  Point centre;
  double radius;
  bool Contains(Point p) const { return std::hypot(p.x - centre.x, p.y - centre.y) <= radius; }
};

// Ruppert's shape criterion within the shape region, with a longest edge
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
    Is_bad(const SizeField* size, ShapeRegion region) : size_(size), region_(region) {}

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
      q.sine = region_.Contains(centre) ? area2 * area2 / product : 1;
      q.size = 0;
      if (*size_) {
        const double wanted = (*size_)(centre);
        q.size = longest / (wanted * wanted);
      }
      return (*this)(q);
    }

   private:
    const SizeField* size_;
    ShapeRegion region_;
  };

  SizeFieldCriteria(const SizeField* size, ShapeRegion region)
      : Base(kShapeBound), size_(size), region_(region) {}
  Is_bad is_bad_object() const { return Is_bad(size_, region_); }

 private:
  const SizeField* size_;
  ShapeRegion region_;
};

using Refiner = CGAL::Delaunay_mesher_2<Cdt, SizeFieldCriteria>;

CgalPoint ToCgal(Point p) { return {p.x, p.y}; }

void InsertOutline(Cdt& cdt, const std::vector<Point>& corners) {
  const std::size_t n = corners.size();
  const std::size_t sides = n == 2 ? 1 : n;
  for (std::size_t i = 0; i < sides; ++i)
    cdt.insert_constraint(ToCgal(corners[i]), ToCgal(corners[(i + 1) % n]));
}

// A point inside each conductor with an interior: the centre of a triangle
// of the constrained triangulation, which lies wholly inside or outside
// every outline.
std::vector<CgalPoint> ConductorSeeds(const Cdt& cdt, const Domain& domain) {
  std::vector<CgalPoint> seeds;
  for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face) {
    const CgalPoint centre = CGAL::centroid(face->vertex(0)->point(), face->vertex(1)->point(),
                                            face->vertex(2)->point());
    for (const ConductorRegion& c : domain.conductors) {
      const std::vector<Point> corners = Corners(c.outline, domain.circleSides);
      if (corners.size() > 2 && Covers(corners, {centre.x(), centre.y()}, 0)) {
        seeds.push_back(centre);
        break;
      }
    }
  }
  return seeds;
}

}  // namespace

struct Mesher::Triangulation {
  Cdt cdt;
  ShapeRegion shapeRegion;
  SizeField size;
  std::unique_ptr<Refiner> refiner;
};

Mesher::Mesher(const Domain& domain, const SizeField& size)
    : triangulation_(std::make_unique<Triangulation>()) {
  Cdt& cdt = triangulation_->cdt;
  InsertOutline(cdt, Corners(Rectangle(domain.xMin, domain.yMin, domain.xMax, domain.yMax), 0));
  for (const DielectricRegion& d : domain.dielectrics)
    InsertOutline(cdt, Corners(d.outline, domain.circleSides));
  for (const ConductorRegion& c : domain.conductors)
    InsertOutline(cdt, Corners(c.outline, domain.circleSides));
  const std::vector<CgalPoint> seeds = ConductorSeeds(cdt, domain);
  triangulation_->size = size;
  triangulation_->shapeRegion = {domain.centre, kShapeRadius * domain.size};
  triangulation_->refiner = std::make_unique<Refiner>(
      cdt, SizeFieldCriteria(&triangulation_->size, triangulation_->shapeRegion));
  triangulation_->refiner->set_seeds(seeds.begin(), seeds.end(), false);
  triangulation_->refiner->refine_mesh();
}

Mesher::~Mesher() = default;

Mesh Mesher::Extract() {
  Cdt& cdt = triangulation_->cdt;
  Mesh mesh;
  for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) v->info() = -1;
  for (auto face = cdt.all_faces_begin(); face != cdt.all_faces_end(); ++face) face->info() = -1;
  for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face) {
    if (!face->is_in_domain()) continue;
    face->info() = static_cast<int>(mesh.triangles.size());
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
    const int t = background.is_infinite(hint) ? -1 : hint->info();
    return t < 0 ? std::numeric_limits<double>::infinity() : wanted[t];
  };
  triangulation_->refiner->set_criteria(
      SizeFieldCriteria(&triangulation_->size, triangulation_->shapeRegion));
  triangulation_->refiner->refine_mesh();
  triangulation_->size = nullptr;
}

}  // namespace fields::detail::fem
