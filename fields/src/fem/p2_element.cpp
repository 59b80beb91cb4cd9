#include "p2_element.h"

#include <cmath>

namespace fields::detail::fem {
namespace {

double Dot(Gradient a, Gradient b) { return a.x * b.x + a.y * b.y; }

// The gradients of the six shape functions at barycentric coordinates l:
// (4 l_i - 1) grad l_i at a corner, 4 (l_a grad l_b + l_b grad l_a) at a
// midpoint.
std::array<Gradient, kNodes> ShapeGradients(const TriangleGeometry& g,
                                            const std::array<double, 3>& l) {
  std::array<Gradient, kNodes> d;
  for (int i = 0; i < 3; ++i) {
    const Gradient gi = g.barycentricGradient[i];
    d[i] = {(4 * l[i] - 1) * gi.x, (4 * l[i] - 1) * gi.y};
  }
  for (int e = 0; e < 3; ++e) {
    const int a = kEdgeCorners[e][0], b = kEdgeCorners[e][1];
    const Gradient ga = g.barycentricGradient[a], gb = g.barycentricGradient[b];
    d[3 + e] = {4 * (l[a] * gb.x + l[b] * ga.x), 4 * (l[a] * gb.y + l[b] * ga.y)};
  }
  return d;
}

}  // namespace

TriangleGeometry GeometryOf(const std::array<Point, 3>& p) {
  const double twiceArea =
      (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
  TriangleGeometry g;
  g.area = 0.5 * std::abs(twiceArea);
  // grad l_i is the inward normal of the opposite side over twice the area.
  for (int i = 0; i < 3; ++i) {
    const Point a = p[(i + 1) % 3], b = p[(i + 2) % 3];
    g.barycentricGradient[i] = {(a.y - b.y) / twiceArea, (b.x - a.x) / twiceArea};
  }
  return g;
}

namespace {

// Adds the product of the shape gradients at barycentric coordinates l,
// times a quadrature weight, to the lower triangle of k.
void AddGradientProducts(const TriangleGeometry& g, const std::array<double, 3>& l, double weight,
                         LocalMatrix& k) {
  const std::array<Gradient, kNodes> d = ShapeGradients(g, l);
  for (int p = 0; p < kNodes; ++p)
    for (int q = 0; q <= p; ++q) k[p][q] += weight * Dot(d[p], d[q]);
}

void MirrorLower(LocalMatrix& k) {
  for (int p = 0; p < kNodes; ++p)
    for (int q = p + 1; q < kNodes; ++q) k[p][q] = k[q][p];
}

std::array<double, 3> BarycentricOf(const TriangleGeometry& g, const std::array<Point, 3>& c,
                                    Point p) {
  std::array<double, 3> l;
  for (int i = 0; i < 3; ++i) {
    // l_i is 1 at corner i and falls along its gradient.
    const Gradient gi = g.barycentricGradient[i];
    l[i] = 1 + gi.x * (p.x - c[i].x) + gi.y * (p.y - c[i].y);
  }
  return l;
}

}  // namespace

// In closed form, from G_ij = area grad l_i . grad l_j and the integrals
// of products of barycentric coordinates over the triangle (area / 3 for
// l_i, area / 6 for l_i^2, area / 12 for l_i l_j): corner i with itself
// G_ii, with corner j -G_ij / 3; corner i with the midpoint of its edge to
// j 4 G_ij / 3, with the opposite midpoint 0; midpoints ab and cd
// 16 (G_bd m_ac + G_bc m_ad + G_ad m_bc + G_ac m_bd), m 1/6 on equal
// corners and 1/12 on different ones.
LocalMatrix Stiffness(const TriangleGeometry& g) {
  double G[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      G[i][j] = g.area * Dot(g.barycentricGradient[i], g.barycentricGradient[j]);
  const auto m = [](int a, int b) { return a == b ? 1.0 / 6 : 1.0 / 12; };
  LocalMatrix k{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) k[i][j] = i == j ? G[i][i] : -G[i][j] / 3;
    for (int e = 0; e < 3; ++e) {
      const int a = kEdgeCorners[e][0], b = kEdgeCorners[e][1];
      const double v = i == a ? 4 * G[i][b] / 3 : i == b ? 4 * G[i][a] / 3 : 0;
      k[i][3 + e] = k[3 + e][i] = v;
    }
  }
  for (int e = 0; e < 3; ++e) {
    const int a = kEdgeCorners[e][0], b = kEdgeCorners[e][1];
    for (int f = 0; f < 3; ++f) {
      const int c = kEdgeCorners[f][0], d = kEdgeCorners[f][1];
      k[3 + e][3 + f] =
          16 * (G[b][d] * m(a, c) + G[b][c] * m(a, d) + G[a][d] * m(b, c) + G[a][c] * m(b, d));
    }
  }
  return k;
}

LocalMatrix Mass(const TriangleGeometry& g) {
  LocalMatrix m{};
  const double unit = g.area / 180;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      m[i][j] = unit * (i == j ? 6 : -1);
      m[3 + i][3 + j] = unit * (i == j ? 32 : 16);
      m[i][3 + j] = m[3 + j][i] = i == j ? -4 * unit : 0;
    }
  }
  return m;
}

LocalValues ShapeIntegrals(const TriangleGeometry& g) {
  return {0, 0, 0, g.area / 3, g.area / 3, g.area / 3};
}

LocalMatrix PartStiffness(const TriangleGeometry& g, const std::array<Point, 3>& corners,
                          const std::array<Point, 3>& part) {
  LocalMatrix k{};
  const double area = GeometryOf(part).area;
  for (int e = 0; e < 3; ++e) {
    const Point a = part[kEdgeCorners[e][0]], b = part[kEdgeCorners[e][1]];
    AddGradientProducts(g, BarycentricOf(g, corners, {(a.x + b.x) / 2, (a.y + b.y) / 2}), area / 3,
                        k);
  }
  MirrorLower(k);
  return k;
}

Gradient GradientAt(const TriangleGeometry& g, const LocalValues& u,
                    const std::array<double, 3>& l) {
  const std::array<Gradient, kNodes> d = ShapeGradients(g, l);
  Gradient sum;
  for (int p = 0; p < kNodes; ++p) {
    sum.x += u[p] * d[p].x;
    sum.y += u[p] * d[p].y;
  }
  return sum;
}

double ValueAt(const LocalValues& u, const std::array<double, 3>& l) {
  double sum = 0;
  for (int i = 0; i < 3; ++i) sum += u[i] * l[i] * (2 * l[i] - 1);
  for (int e = 0; e < 3; ++e) sum += u[3 + e] * 4 * l[kEdgeCorners[e][0]] * l[kEdgeCorners[e][1]];
  return sum;
}

double Laplacian(const TriangleGeometry& g, const LocalValues& u) {
  double sum = 0;
  for (int i = 0; i < 3; ++i)
    sum += 4 * u[i] * Dot(g.barycentricGradient[i], g.barycentricGradient[i]);
  for (int e = 0; e < 3; ++e) {
    const int a = kEdgeCorners[e][0], b = kEdgeCorners[e][1];
    sum += 8 * u[3 + e] * Dot(g.barycentricGradient[a], g.barycentricGradient[b]);
  }
  return sum;
}

}  // namespace fields::detail::fem
