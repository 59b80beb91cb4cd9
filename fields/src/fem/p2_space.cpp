#include "p2_space.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "outline_snap.h"
#include "p2_element.h"

namespace fields::detail::fem {
namespace {

struct EdgeEntry {
  std::uint64_t key;
  int triangle, local;
  bool operator<(const EdgeEntry& o) const { return key < o.key; }
};

std::uint64_t EdgeKey(int a, int b) {
  const auto low = static_cast<std::uint64_t>(std::min(a, b));
  const auto high = static_cast<std::uint64_t>(std::max(a, b));
  return high << 32 | low;
}

// Numbers the edges (each shared one once) and records the midpoints.
void NumberEdges(const Mesh& mesh, P2Space& space) {
  std::vector<EdgeEntry> entries;
  entries.reserve(mesh.triangles.size() * 3);
  for (int t = 0; t < static_cast<int>(mesh.triangles.size()); ++t)
    for (int e = 0; e < 3; ++e)
      entries.push_back(
          {EdgeKey(mesh.triangles[t][kEdgeCorners[e][0]], mesh.triangles[t][kEdgeCorners[e][1]]), t,
           e});
  std::sort(entries.begin(), entries.end());
  for (std::size_t i = 0; i < entries.size();) {
    const int edge = space.Edges();
    const EdgeEntry& first = entries[i];
    const int a = static_cast<int>(first.key & 0xffffffffu), b = static_cast<int>(first.key >> 32);
    space.nodes.push_back(
        {0.5 * (mesh.points[a].x + mesh.points[b].x), 0.5 * (mesh.points[a].y + mesh.points[b].y)});
    space.edgeTriangles.push_back({-1, -1});
    for (int side = 0; i < entries.size() && entries[i].key == first.key; ++i, ++side) {
      space.elementNodes[entries[i].triangle][3 + entries[i].local] = space.EdgeNode(edge);
      if (side < 2) space.edgeTriangles.back()[side] = entries[i].triangle;
    }
  }
}

bool Near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

// What holds the nodes: the conductors' outlines and the box's sides as the
// mesh holds them (snapped), which a node on them lies on to within the
// rounding of its coordinates.
class NodeLabeller {
 public:
  explicit NodeLabeller(const Domain& d) : domain_(d), snap_(d) {
    for (const ConductorRegion& c : d.conductors) {
      std::vector<Point> corners = Corners(c.outline, d.circleSides);
      for (Point& p : corners) p = snap_(p);
      // A circle's reach, for the quick test, allows for corners the snap moved.
      std::optional<Circle> reach = c.outline.circle;
      if (reach) reach->radius += d.tolerance;
      conductors_.push_back({std::move(corners), reach, c.label});
    }
    sides_ = {snap_.Y(d.yMin), snap_.X(d.xMax), snap_.Y(d.yMax), snap_.X(d.xMin)};
  }

  int LabelOf(Point p) const {
    const double tol = domain_.onOutline;
    for (const Conductor& c : conductors_)
      if (c.circle ? CoversRound(c.corners, *c.circle, p, tol) : Covers(c.corners, p, tol))
        return c.label;
    const bool onSide[4] = {Near(p.y, sides_[kBottom], tol), Near(p.x, sides_[kRight], tol),
                            Near(p.y, sides_[kTop], tol), Near(p.x, sides_[kLeft], tol)};
    for (int side = 0; side < 4; ++side)
      if (onSide[side] && domain_.sides[side] == SideCondition::Held) return kGroundNode;
    if (onSide[kLeft] && domain_.sides[kLeft] == SideCondition::MirrorAxis) return kAxisNode;
    return kFreeNode;
  }

 private:
  struct Conductor {
    std::vector<Point> corners;
    std::optional<Circle> circle;
    int label;
  };
  const Domain& domain_;
  OutlineSnap snap_;
  std::vector<Conductor> conductors_;
  std::array<double, 4> sides_{};
};

}  // namespace

P2Space MakeP2Space(const Domain& domain, const Mesh& mesh) {
  P2Space space;
  space.corners = static_cast<int>(mesh.points.size());
  space.nodes = mesh.points;
  space.elementNodes.resize(mesh.triangles.size());
  for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
    for (int i = 0; i < 3; ++i) space.elementNodes[t][i] = mesh.triangles[t][i];
  NumberEdges(mesh, space);
  const NodeLabeller labeller(domain);
  space.label.resize(space.nodes.size());
  for (std::size_t n = 0; n < space.nodes.size(); ++n) space.label[n] = labeller.LabelOf(space.nodes[n]);
  return space;
}

}  // namespace fields::detail::fem
