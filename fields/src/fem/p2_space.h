#pragma once

#include <array>
#include <vector>

#include "domain.h"
#include "triangle_mesh.h"

// The nodes of the P2 field on a mesh: every corner, then the midpoint of
// every edge, and what holds each node.
namespace fields::detail::fem {

// A node is free, held at ground, on the mirror axis (held at 0 V in the
// odd problem only), or held by the signal of that number (>= 0).
inline constexpr int kFreeNode = -1;
inline constexpr int kGroundNode = -2;
inline constexpr int kAxisNode = -3;

struct P2Space {
  std::vector<Point> nodes;                       // corners first, then edge midpoints
  std::vector<std::array<int, 6>> elementNodes;   // per triangle, local order of p2_element.h
  std::vector<std::array<int, 2>> edgeTriangles;  // per edge: its triangles, -1 on the boundary
  std::vector<int> label;                         // per node
  int corners = 0;

  int Edges() const { return static_cast<int>(edgeTriangles.size()); }
  int EdgeNode(int edge) const { return corners + edge; }
};

P2Space MakeP2Space(const Domain& domain, const Mesh& mesh);

}  // namespace fields::detail::fem
