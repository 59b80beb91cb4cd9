#include "mqs_face_losses.h"

#include <cmath>
#include <complex>
#include <limits>

#include <Eigen/LU>

#include "../physical_constants.h"
#include "p2_element.h"

namespace fields::detail::fem {
namespace {

using ComplexValue = std::complex<double>;

// One side of a conductor's surface: its ends and its outward normal.
struct SurfaceSide {
  Point a, b;
  double normalY = 0;  // the unit outward normal's upward part
};

double SignedArea(const std::vector<Point>& corners) {
  double twice = 0;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
    twice += corners[j].x * corners[i].y - corners[i].x * corners[j].y;
  return twice / 2;
}

// The sides of a closed outline; `outward` +1 for the conductor's outside,
// -1 for a bore (whose surface faces its hole).
void AddSides(const std::vector<Point>& corners, double outward, std::vector<SurfaceSide>& sides) {
  const double sense = SignedArea(corners) > 0 ? outward : -outward;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Point a = corners[j], b = corners[i];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length > 0) sides.push_back({a, b, -sense * (b.x - a.x) / length});
  }
}

std::vector<SurfaceSide> SidesOf(const MqsConductor& c, int circleSides) {
  std::vector<SurfaceSide> sides;
  AddSides(Corners(c.outline, circleSides), 1, sides);
  if (c.bore) AddSides(Corners(*c.bore, circleSides), -1, sides);
  return sides;
}

Face FaceOf(double normalY) {
  constexpr double kCos45 = 0.70710678118654752;
  constexpr double kSlack = 1e-12;
  if (normalY >= kCos45 - kSlack) return Face::Top;
  if (normalY <= -kCos45 + kSlack) return Face::Bottom;
  return Face::Sides;
}

Face NearestFace(const std::vector<SurfaceSide>& sides, Point p) {
  double nearest = std::numeric_limits<double>::infinity();
  double normalY = 0;
  for (const SurfaceSide& s : sides) {
    const double d = SegmentDistance(p, s.a, s.b);
    if (d < nearest) {
      nearest = d;
      normalY = s.normalY;
    }
  }
  return FaceOf(normalY);
}

Point Centroid(const std::array<Point, 3>& t) {
  return {(t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3};
}

// The drops of the groups (groups x signals) that drive a unit current in
// each signal back through the return: Y^-1 P with Y = diag(conductance)
// - (j w / mu0) mu0 b^T x.
Eigen::MatrixXcd UnitCurrentDrops(const Eigen::VectorXd& conductance, const Eigen::MatrixXcd& btx,
                                  double omega, int signals) {
  Eigen::MatrixXcd y = -ComplexValue(0, omega / kMu0) * btx;
  y.diagonal() += conductance.cast<ComplexValue>();
  Eigen::MatrixXcd p = Eigen::MatrixXcd::Zero(signals + 1, signals);
  for (int s = 0; s < signals; ++s) {
    p(s, s) = 1;
    p(signals, s) = -1;
  }
  return y.partialPivLu().solve(p);
}

}  // namespace

MqsFaceLosses::MqsFaceLosses(const MqsDomain& domain, const MqsMesh& mesh, const P2Space& space,
                             const std::vector<int>& row)
    : regions_(static_cast<int>(domain.conductors.size()) * kFaces), signals_(domain.signals) {
  std::vector<std::vector<SurfaceSide>> sides;
  for (const MqsConductor& c : domain.conductors)
    sides.push_back(SidesOf(c, domain.box.circleSides));
  for (std::size_t t = 0; t < mesh.mesh.triangles.size(); ++t) {
    const int c = mesh.conductorOf[t];
    if (c < 0) continue;
    const auto& tri = mesh.mesh.triangles[t];
    Element e;
    e.corners = {mesh.mesh.points[tri[0]], mesh.mesh.points[tri[1]], mesh.mesh.points[tri[2]]};
    e.region = FaceRegion(c, NearestFace(sides[c], Centroid(e.corners)));
    e.column = GroupColumn(domain, domain.conductors[c]);
    e.sigma = domain.conductors[c].conductivity;
    for (int p = 0; p < kNodes; ++p) e.rows[p] = row[space.elementNodes[t][p]];
    elements_.push_back(e);
  }
}

std::vector<Eigen::MatrixXd> MqsFaceLosses::At(const Eigen::MatrixXcd& x,
                                               const Eigen::VectorXd& conductance,
                                               const Eigen::MatrixXcd& btx, double omega) const {
  const Eigen::MatrixXcd drops = UnitCurrentDrops(conductance, btx, omega, signals_);
  const Eigen::MatrixXcd potentials = x * drops;  // unknowns x signals
  std::vector<Eigen::MatrixXcd> sums(regions_, Eigen::MatrixXcd::Zero(signals_, signals_));
  Eigen::MatrixXcd local(kNodes, signals_);
  for (const Element& e : elements_) {
    const TriangleGeometry g = GeometryOf(e.corners);
    const LocalMatrix m = Mass(g);
    const LocalValues w = ShapeIntegrals(g);
    Eigen::Matrix<double, kNodes, kNodes> mass;
    Eigen::Matrix<double, kNodes, 1> integrals;
    for (int p = 0; p < kNodes; ++p) {
      integrals[p] = w[p];
      for (int q = 0; q < kNodes; ++q) mass(p, q) = m[p][q];
      local.row(p) = e.rows[p] < 0 ? Eigen::RowVectorXcd::Zero(signals_)
                                   : Eigen::RowVectorXcd(potentials.row(e.rows[p]));
    }
    // J_i = sigma (v_i - j w A_i), v_i the triangle's group's drop.
    const Eigen::RowVectorXcd v = drops.row(e.column);
    const Eigen::RowVectorXcd meanA = integrals.transpose().cast<ComplexValue>() * local;
    const Eigen::MatrixXcd term =
        v.adjoint() * v * g.area - ComplexValue(0, omega) * v.adjoint() * meanA +
        ComplexValue(0, omega) * meanA.adjoint() * v +
        omega * omega * local.adjoint() * mass.cast<ComplexValue>() * local;
    // term(j, i) is the integral of conj(J_j) J_i / sigma^2.
    sums[e.region] += e.sigma * term.transpose();
  }
  std::vector<Eigen::MatrixXd> losses;
  for (const Eigen::MatrixXcd& s : sums) losses.push_back(s.real());
  return losses;
}

}  // namespace fields::detail::fem
