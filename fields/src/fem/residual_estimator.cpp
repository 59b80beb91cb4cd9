#include "residual_estimator.h"

#include <algorithm>
#include <cmath>

namespace fields::detail::fem {
namespace {

double Length(Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

double LongestSide(const P2Space& space, int t) {
  const auto& n = space.elementNodes[t];
  const Point a = space.nodes[n[0]], b = space.nodes[n[1]], c = space.nodes[n[2]];
  return std::max({Length(a, b), Length(b, c), Length(c, a)});
}

// The field's gradient at the three corners of every triangle: a P2
// field's gradient is linear on the triangle, so these give it anywhere on
// the triangle's edges.
using CornerGradients = std::array<Gradient, 3>;

std::vector<CornerGradients> GradientsAtCorners(const P2Space& space, const Elements& elements,
                                                const Eigen::VectorXd& u) {
  std::vector<CornerGradients> gradients(elements.geometry.size());
  for (std::size_t t = 0; t < gradients.size(); ++t) {
    LocalValues values;
    for (int p = 0; p < kNodes; ++p) values[p] = u(space.elementNodes[t][p]);
    const auto& b = elements.geometry[t].barycentricGradient;
    for (int i = 0; i < 3; ++i) {
      // At corner i the shape gradients are 3 grad l_i for the corner itself,
      // -grad l_j for the other corners, 4 grad l_j for the midpoint of the
      // edge from i to j and zero for the opposite midpoint.
      Gradient g{3 * values[i] * b[i].x, 3 * values[i] * b[i].y};
      for (int j = 0; j < 3; ++j) {
        if (j == i) continue;
        const int e = 3 - i - j;  // the edge joining i and j is opposite the third corner
        const double weight = 4 * values[3 + e] - values[j];
        g.x += weight * b[j].x;
        g.y += weight * b[j].y;
      }
      gradients[t][i] = g;
    }
  }
  return gradients;
}

// The local corner of triangle t at global node `node`.
int LocalCorner(const P2Space& space, int t, int node) {
  for (int i = 0; i < 3; ++i)
    if (space.elementNodes[t][i] == node) return i;
  return 0;
}

// The local edge of triangle t whose midpoint is node `node`.
int LocalEdge(const P2Space& space, int t, int node) {
  for (int e = 0; e < 3; ++e)
    if (space.elementNodes[t][3 + e] == node) return e;
  return 0;
}

// The normal flux er du/dn of triangle t's field at the ends a and b
// (global corner numbers) of one of its edges.
struct EndFluxes {
  double atA, atB;
};

EndFluxes FluxesAtEnds(const P2Space& space, const Elements& elements,
                       const std::vector<CornerGradients>& gradients, int t,
                       Elements::Weight weight, int a, int b, Point normal) {
  const double w = elements.WeightOf(t, weight);
  const Gradient ga = gradients[t][LocalCorner(space, t, a)];
  const Gradient gb = gradients[t][LocalCorner(space, t, b)];
  return {w * (ga.x * normal.x + ga.y * normal.y), w * (gb.x * normal.x + gb.y * normal.y)};
}

void AddEdgeResiduals(const P2Space& space, const Elements& elements, const std::vector<bool>& held,
                      const Eigen::VectorXd& u, Elements::Weight weight, std::vector<double>& eta) {
  const std::vector<CornerGradients> gradients = GradientsAtCorners(space, elements, u);
  for (int edge = 0; edge < space.Edges(); ++edge) {
    const int node = space.EdgeNode(edge);
    const auto [first, second] = space.edgeTriangles[edge];
    const int local = LocalEdge(space, first, node);
    const int a = space.elementNodes[first][kEdgeCorners[local][0]];
    const int b = space.elementNodes[first][kEdgeCorners[local][1]];
    if (held[a] && held[b] && held[node]) continue;
    const Point pa = space.nodes[a], pb = space.nodes[b];
    const double length = Length(pa, pb);
    const Point normal{(pb.y - pa.y) / length, (pa.x - pb.x) / length};
    double weightMax = elements.WeightOf(first, weight);
    EndFluxes jump = FluxesAtEnds(space, elements, gradients, first, weight, a, b, normal);
    if (second >= 0) {
      weightMax = std::max(weightMax, elements.WeightOf(second, weight));
      const EndFluxes other = FluxesAtEnds(space, elements, gradients, second, weight, a, b, normal);
      jump.atA -= other.atA;
      jump.atB -= other.atB;
    }
    // The jump is linear along the edge, so Simpson's rule integrates its
    // square exactly: j_a^2 + 4 ((j_a + j_b) / 2)^2 + j_b^2.
    const double mid = jump.atA + jump.atB;
    const double integral = jump.atA * jump.atA + mid * mid + jump.atB * jump.atB;
    const double residual = length * length / 6 * integral / weightMax;
    if (second < 0) {
      eta[first] += residual;
    } else {
      eta[first] += 0.5 * residual;
      eta[second] += 0.5 * residual;
    }
  }
}

}  // namespace

std::vector<double> ResidualIndicators(const P2Space& space, const Elements& elements,
                                       const std::vector<bool>& held,
                                       const Eigen::VectorXd& potential, Elements::Weight weight) {
  std::vector<double> eta(elements.geometry.size(), 0.0);
  for (int t = 0; t < static_cast<int>(eta.size()); ++t) {
    const double w = elements.WeightOf(t, weight);
    LocalValues values;
    for (int p = 0; p < kNodes; ++p) values[p] = potential(space.elementNodes[t][p]);
    const double r = w * Laplacian(elements.geometry[t], values);
    const double h = LongestSide(space, t);
    eta[t] = h * h * r * r * elements.geometry[t].area / w;
  }
  AddEdgeResiduals(space, elements, held, potential, weight, eta);
  return eta;
}

}  // namespace fields::detail::fem
