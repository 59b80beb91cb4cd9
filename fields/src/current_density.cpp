// The current density J = sigma (v_g - j w A) of the magnetoquasistatic
// problem -div(grad A) / mu0 + j w sigma A = sigma v_g (A. Konrad,
// "Integrodifferential finite element formulation of two-dimensional
// steady-state skin effect problems", IEEE Trans. Magn. 18(1), 284-292,
// 1982): the potential of a unit drop on each group, the groups' admittance
// Y from their currents, the drops v = Y^-1 P e_1 that drive 1 A in the
// first signal back through the return, and J from their sum of potentials,
// from the solution the impedance came from.
#include "current_density.h"

#include <complex>
#include <numbers>

#include <Eigen/LU>

#include "fem/p2_element.h"
#include "fem/p2_space.h"
#include "physical_constants.h"

namespace fields::detail {
namespace {

using Complex = std::complex<double>;

// A triangle's conductor and that conductor's column: each signal, then the
// return.
struct TriangleConductor {
  double sigma = 0;
  int column = 0;
};

TriangleConductor ConductorOf(const fem::MqsDomain& domain, const fem::MqsMesh& mesh,
                              std::size_t triangle) {
  const int c = mesh.conductorOf[triangle];
  if (c < 0) return {};
  const fem::MqsConductor& conductor = domain.conductors[c];
  return {conductor.conductivity, fem::GroupColumn(domain, conductor)};
}

// The drops of the groups that drive 1 A in the first signal and -1 A in
// the return, from Y = diag(conductance) - (j w / mu0) mu0 b^T A.
Eigen::VectorXcd DropsOfUnitCurrent(const fem::MqsPotentials& solved, double omega, int signals) {
  Eigen::MatrixXcd y =
      -Complex(0, omega / kMu0) * (solved.sources->cast<Complex>().transpose() * solved.a);
  y.diagonal() += solved.conductance->cast<Complex>();
  Eigen::VectorXcd current = Eigen::VectorXcd::Zero(signals + 1);
  current[0] = 1;
  current[signals] = -1;
  return y.partialPivLu().solve(current);
}

// The potential of triangle t at its centroid.
Complex PotentialAtCentroid(const fem::P2Space& space, const std::vector<int>& row,
                            const Eigen::VectorXcd& a, std::size_t t) {
  fem::LocalValues re{}, im{};
  for (int p = 0; p < fem::kNodes; ++p) {
    const int r = row[space.elementNodes[t][p]];
    if (r < 0) continue;
    re[p] = a[r].real();
    im[p] = a[r].imag();
  }
  constexpr std::array<double, 3> kCentroid{1.0 / 3, 1.0 / 3, 1.0 / 3};
  return {fem::ValueAt(re, kCentroid), fem::ValueAt(im, kCentroid)};
}

}  // namespace

CurrentDensity CurrentDensityOf(const fem::MqsDomain& domain, const fem::MqsMesh& mesh,
                                const fem::MqsPotentials& solved, double frequency) {
  const double omega = 2 * std::numbers::pi * frequency;
  const Eigen::VectorXcd drops = DropsOfUnitCurrent(solved, omega, domain.signals);
  const Eigen::VectorXcd potential = solved.a * drops;
  CurrentDensity out;
  for (const fem::Point& p : mesh.mesh.points) out.points.push_back({p.x, p.y});
  for (std::size_t t = 0; t < mesh.mesh.triangles.size(); ++t) {
    const TriangleConductor conductor = ConductorOf(domain, mesh, t);
    if (conductor.sigma <= 0) continue;
    const Complex j =
        conductor.sigma *
        (drops[conductor.column] -
         Complex(0, omega) * PotentialAtCentroid(*solved.space, *solved.row, potential, t));
    out.triangles.push_back(mesh.mesh.triangles[t]);
    out.magnitude.push_back(std::abs(j));
  }
  return out;
}

}  // namespace fields::detail
