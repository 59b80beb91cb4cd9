#include "elimination_order.h"

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCore>

#include "p2_element.h"

namespace fields::detail::fem {
namespace {

// The corners in minimum degree order.
Eigen::VectorXi CornerOrder(const P2Space& space) {
  std::vector<Eigen::Triplet<double>> couplings;
  couplings.reserve(space.elementNodes.size() * 9);
  for (const auto& nodes : space.elementNodes)
    for (int p = 0; p < 3; ++p)
      for (int q = 0; q < 3; ++q) couplings.emplace_back(nodes[p], nodes[q], 1.0);
  Eigen::SparseMatrix<double> graph(space.corners, space.corners);
  graph.setFromTriplets(couplings.begin(), couplings.end());
  Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int> order;
  Eigen::internal::minimum_degree_ordering(graph, order);
  return order.indices();
}

}  // namespace

std::vector<int> EliminationOrder(const P2Space& space) {
  if (space.corners == 0) return {};
  const Eigen::VectorXi corners = CornerOrder(space);
  std::vector<int> rank(static_cast<std::size_t>(space.corners));
  for (int k = 0; k < space.corners; ++k) rank[corners[k]] = k;
  // Each midpoint, listed under the earlier of its edge's corners.
  std::vector<int> first(static_cast<std::size_t>(space.corners) + 1, 0);
  std::vector<int> owner(static_cast<std::size_t>(space.Edges()), -1);
  for (const auto& nodes : space.elementNodes) {
    for (int e = 0; e < 3; ++e) {
      const int edge = nodes[3 + e] - space.corners;
      if (owner[edge] >= 0) continue;
      const int a = nodes[kEdgeCorners[e][0]], b = nodes[kEdgeCorners[e][1]];
      owner[edge] = rank[a] < rank[b] ? a : b;
      ++first[owner[edge] + 1];
    }
  }
  for (int c = 0; c < space.corners; ++c) first[c + 1] += first[c];
  std::vector<int> midpoints(owner.size());
  std::vector<int> next(first.begin(), first.end() - 1);
  for (int edge = 0; edge < space.Edges(); ++edge)
    midpoints[next[owner[edge]]++] = space.EdgeNode(edge);
  std::vector<int> order;
  order.reserve(space.nodes.size());
  for (int k = 0; k < space.corners; ++k) {
    const int corner = corners[k];
    order.insert(order.end(), midpoints.begin() + first[corner], midpoints.begin() + first[corner + 1]);
    order.push_back(corner);
  }
  return order;
}

}  // namespace fields::detail::fem
