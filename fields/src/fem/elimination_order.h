#pragma once

#include <vector>

#include "p2_space.h"

namespace fields::detail::fem {

// The nodes of a quadratic mesh in an order of elimination for a sparse
// factorisation of its system: Eigen's approximate minimum degree ordering
// of the triangles' corners (the graph of the linear mesh, a sixth of the
// quadratic couplings), each edge's midpoint eliminated just before the
// earlier of its two corners. On the benchmark sections this orders in a
// quarter of the time of the minimum degree ordering of the whole quadratic
// pattern, and the factor takes fewer operations (by 18 % on the coplanar
// line's first mesh).
std::vector<int> EliminationOrder(const P2Space& space);

}  // namespace fields::detail::fem
