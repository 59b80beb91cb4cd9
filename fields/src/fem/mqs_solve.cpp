#include "mqs_solve.h"

#include <cmath>
#include <complex>
#include <numbers>

#include <Eigen/LU>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include "../physical_constants.h"
#include "fields/cross_section.h"
#include "p2_element.h"
#include "p2_space.h"

namespace fields::detail::fem {
namespace {

using Complex = std::complex<double>;
using RealSparse = Eigen::SparseMatrix<double>;

// The groups' columns: each signal, then the return.
int GroupColumn(const MqsDomain& domain, int group) {
  return group == kReturnGroup ? domain.signals : group;
}

// The nodes where A is unknown (all but the far box's), numbered.
struct Unknowns {
  std::vector<int> row;
  int count = 0;
};

Unknowns NumberUnknowns(const P2Space& space) {
  Unknowns u;
  u.row.assign(space.nodes.size(), -1);
  for (std::size_t i = 0; i < space.nodes.size(); ++i)
    if (space.label[i] == kFreeNode) u.row[i] = u.count++;
  return u;
}

// The complex system (K + j W) (x + j y) = s with W = w mu0 M_sigma, in the
// real symmetric form [[K, -W], [-W, -K]] [x; y] = [s; 0] (the real and
// imaginary part of each node interleaved). K is positive definite and -K
// negative definite, so the matrix is quasi-definite and has an LDL^T
// factorisation under every symmetric ordering, stably without pivoting
// (R. J. Vanderbei, "Symmetric quasidefinite matrices", SIAM J. Optim. 5,
// 100-113, 1995): the sparse Cholesky-type solver of the static problem
// serves, at a fraction of a complex LU's cost.
struct MqsSystem {
  RealSparse lower;
  Eigen::MatrixXd sources;      // per group: mu0 times the integral of sigma N_p
  Eigen::VectorXd conductance;  // per group: the integral of sigma, S/m
};

void AddEntry(std::vector<Eigen::Triplet<double>>& triplets, int row, int column, double value) {
  if (column <= row) triplets.emplace_back(row, column, value);
}

// The Galerkin system and each group's source.
MqsSystem Assemble(const MqsDomain& domain, const MqsMesh& mesh, const P2Space& space,
                   const Unknowns& u, double omega) {
  const int groups = domain.signals + 1;
  MqsSystem s{RealSparse(2 * u.count, 2 * u.count), Eigen::MatrixXd::Zero(u.count, groups),
              Eigen::VectorXd::Zero(groups)};
  std::vector<Eigen::Triplet<double>> triplets;
  triplets.reserve(mesh.mesh.triangles.size() * kNodes * kNodes * 2);
  for (std::size_t t = 0; t < mesh.mesh.triangles.size(); ++t) {
    const auto& tri = mesh.mesh.triangles[t];
    const TriangleGeometry g =
        GeometryOf({mesh.mesh.points[tri[0]], mesh.mesh.points[tri[1]], mesh.mesh.points[tri[2]]});
    const LocalMatrix k = Stiffness(g);
    const int conductor = mesh.conductorOf[t];
    const double sigma = conductor >= 0 ? domain.conductors[conductor].conductivity : 0;
    const LocalMatrix m = Mass(g);
    const LocalValues integrals = ShapeIntegrals(g);
    const int column = conductor >= 0 ? GroupColumn(domain, domain.conductors[conductor].group) : 0;
    if (conductor >= 0) s.conductance[column] += sigma * g.area;
    const auto& nodes = space.elementNodes[t];
    for (int p = 0; p < kNodes; ++p) {
      const int rp = u.row[nodes[p]];
      if (rp < 0) continue;
      if (conductor >= 0) s.sources(rp, column) += kMu0 * sigma * integrals[p];
      for (int q = 0; q < kNodes; ++q) {
        const int rq = u.row[nodes[q]];
        if (rq < 0) continue;
        AddEntry(triplets, 2 * rp, 2 * rq, k[p][q]);
        AddEntry(triplets, 2 * rp + 1, 2 * rq + 1, -k[p][q]);
        if (conductor < 0) continue;
        const double w = omega * kMu0 * sigma * m[p][q];
        AddEntry(triplets, 2 * rp + 1, 2 * rq, -w);
        AddEntry(triplets, 2 * rp, 2 * rq + 1, -w);
      }
    }
  }
  s.lower.setFromTriplets(triplets.begin(), triplets.end());
  return s;
}

// P: each signal's unit current, returning in the return group.
Eigen::MatrixXd ReturnMap(int signals) {
  Eigen::MatrixXd p = Eigen::MatrixXd::Zero(signals + 1, signals);
  for (int s = 0; s < signals; ++s) {
    p(s, s) = 1;
    p(signals, s) = -1;
  }
  return p;
}

// The complex potentials of each group's unit drop.
Eigen::MatrixXcd SolveSystem(const MqsSystem& s) {
  Eigen::SimplicialLDLT<RealSparse, Eigen::Lower> ldlt;
  ldlt.compute(s.lower);
  if (ldlt.info() != Eigen::Success)
    throw SolverFailure("The field solver could not factorise its current problem");
  const Eigen::Index n = s.sources.rows(), groups = s.sources.cols();
  Eigen::MatrixXd rhs = Eigen::MatrixXd::Zero(2 * n, groups);
  for (Eigen::Index i = 0; i < n; ++i) rhs.row(2 * i) = s.sources.row(i);
  const Eigen::MatrixXd x = ldlt.solve(rhs);
  if (ldlt.info() != Eigen::Success || !x.allFinite())
    throw SolverFailure("The field solver could not solve its current problem");
  Eigen::MatrixXcd a(n, groups);
  for (Eigen::Index i = 0; i < n; ++i)
    for (Eigen::Index g = 0; g < groups; ++g) a(i, g) = Complex(x(2 * i, g), x(2 * i + 1, g));
  return a;
}

MqsImpedance DcImpedance(const MqsDomain& domain, const MqsSystem& s, const Eigen::MatrixXd& btx) {
  const int n = domain.signals;
  const Eigen::MatrixXd p = ReturnMap(n);
  // The drop per metre of each group carrying the signals' unit currents.
  const Eigen::MatrixXd v = s.conductance.cwiseInverse().asDiagonal() * p;
  MqsImpedance z;
  z.l = v.transpose() * btx * v / kMu0;
  Eigen::VectorXd resistance = s.conductance.cwiseInverse();
  if (domain.infinitePlane) resistance[n] = 0;
  z.r = p.transpose() * resistance.asDiagonal() * p;
  return z;
}

MqsImpedance AcImpedance(const MqsDomain& domain, const MqsSystem& s, const Eigen::MatrixXcd& btx,
                         double omega) {
  const int n = domain.signals;
  Eigen::MatrixXcd y = -Complex(0, omega / kMu0) * btx;
  y.diagonal() += s.conductance.cast<Complex>();
  const Eigen::MatrixXcd p = ReturnMap(n).cast<Complex>();
  const Eigen::MatrixXcd z = p.transpose() * y.partialPivLu().solve(p);
  return {z.real(), z.imag() / omega};
}

}  // namespace

MqsImpedance SolveMqs(const MqsDomain& domain, const MqsMesh& mesh, double frequency,
                      const SolveControl& control) {
  Domain labels = domain.box;
  labels.conductors.clear();
  const P2Space space = MakeP2Space(labels, mesh.mesh);
  const Unknowns u = NumberUnknowns(space);
  const double omega = 2 * std::numbers::pi * frequency;
  const MqsSystem s = Assemble(domain, mesh, space, u, omega);
  if (!(s.conductance[domain.signals] > 0))
    throw GeometryError("The losses need a ground plane or a ground conductor for the return");
  control.Poll();
  const Eigen::MatrixXcd x = SolveSystem(s);
  control.Poll();
  // b_h^T A_g: the sources are mu0 b, so this is mu0 times it.
  const Eigen::MatrixXcd btx = s.sources.cast<Complex>().transpose() * x;
  MqsImpedance z =
      frequency > 0 ? AcImpedance(domain, s, btx, omega) : DcImpedance(domain, s, btx.real());
  z.unknowns = u.count;
  return z;
}

}  // namespace fields::detail::fem
