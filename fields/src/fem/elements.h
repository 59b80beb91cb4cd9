#pragma once

#include <vector>

#include "domain.h"
#include "p2_element.h"
#include "p2_space.h"
#include "triangle_mesh.h"

// What every problem on one mesh shares: each triangle's geometry, its
// stiffness matrix for unit permittivity and its material.
namespace fields::detail::fem {

struct Elements {
  std::vector<TriangleGeometry> geometry;
  std::vector<LocalMatrix> stiffness;
  std::vector<Material> material;
  bool homogeneous = true;  // one permittivity everywhere

  // The permittivity weight of triangle t: er, 1 in air (the C0 problem),
  // or er tand (the loss).
  enum class Weight { Dielectric, Air, Loss };
  double WeightOf(int t, Weight weight) const {
    switch (weight) {
      case Weight::Air: return 1.0;
      case Weight::Loss: return material[t].er * material[t].tand;
      case Weight::Dielectric: break;
    }
    return material[t].er;
  }
};

Elements MakeElements(const Domain& domain, const Mesh& mesh);

// The node values of triangle t, column `column` of u.
template <typename Matrix>
LocalValues NodeValues(const P2Space& space, const Matrix& u, int t, int column) {
  LocalValues values;
  for (int p = 0; p < kNodes; ++p) values[p] = u(space.elementNodes[t][p], column);
  return values;
}

}  // namespace fields::detail::fem
