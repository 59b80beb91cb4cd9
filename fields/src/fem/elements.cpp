#include "elements.h"

namespace fields::detail::fem {

Elements MakeElements(const Domain& domain, const Mesh& mesh) {
  Elements e;
  const std::size_t n = mesh.triangles.size();
  e.geometry.reserve(n);
  e.stiffness.reserve(n);
  e.material.reserve(n);
  for (const auto& tri : mesh.triangles) {
    const std::array<Point, 3> corners = {mesh.points[tri[0]], mesh.points[tri[1]],
                                          mesh.points[tri[2]]};
    e.geometry.push_back(GeometryOf(corners));
    e.stiffness.push_back(Stiffness(e.geometry.back()));
    const Point centre{(corners[0].x + corners[1].x + corners[2].x) / 3,
                       (corners[0].y + corners[1].y + corners[2].y) / 3};
    e.material.push_back(MaterialAt(domain, centre));
    e.homogeneous = e.homogeneous && e.material.back().er == e.material.front().er;
  }
  return e;
}

}  // namespace fields::detail::fem
