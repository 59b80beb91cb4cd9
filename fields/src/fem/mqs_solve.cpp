#include "mqs_solve.h"

#include <cmath>
#include <complex>
#include <numbers>

#include <Eigen/LU>
#include <Eigen/SparseCore>

#include "../physical_constants.h"
#include "complex_symmetric_ldlt.h"
#include "fields/cross_section.h"
#include "mqs_face_losses.h"
#include "p2_element.h"
#include "p2_space.h"

namespace fields::detail::fem {
namespace {

using Complex = std::complex<double>;
using RealSparse = Eigen::SparseMatrix<double>;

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

// The complex system (K + j w M) A = s, M the conductors' mass times mu0
// sigma. K is positive definite and M semidefinite, so the complex
// symmetric matrix has an LDL^T factorisation without pivoting, computed
// stably (complex_symmetric_ldlt.h): n complex unknowns, about half the
// work and memory of the equivalent real form of size 2n. The stiffness and
// the mass are kept apart on one sparsity pattern (both triangles), so that
// the matrix at any w is their values' combination.
struct MqsSystem {
  RealSparse stiffness;         // the mass's places held as zeros
  RealSparse mass;              // on the stiffness's pattern
  Eigen::MatrixXd sources;      // per group: mu0 times the integral of sigma N_p
  Eigen::VectorXd conductance;  // per group: the integral of sigma, S/m
};

// The Galerkin system and each group's source.
MqsSystem Assemble(const MqsDomain& domain, const MqsMesh& mesh, const P2Space& space,
                   const Unknowns& u) {
  const int groups = domain.signals + 1;
  MqsSystem s{RealSparse(u.count, u.count), RealSparse(u.count, u.count),
              Eigen::MatrixXd::Zero(u.count, groups), Eigen::VectorXd::Zero(groups)};
  std::vector<Eigen::Triplet<double>> stiffness, mass;
  stiffness.reserve(mesh.mesh.triangles.size() * kNodes * kNodes);
  mass.reserve(stiffness.capacity());
  for (std::size_t t = 0; t < mesh.mesh.triangles.size(); ++t) {
    const auto& tri = mesh.mesh.triangles[t];
    const TriangleGeometry g =
        GeometryOf({mesh.mesh.points[tri[0]], mesh.mesh.points[tri[1]], mesh.mesh.points[tri[2]]});
    const LocalMatrix k = Stiffness(g);
    const int conductor = mesh.conductorOf[t];
    const double sigma = conductor >= 0 ? domain.conductors[conductor].conductivity : 0;
    const LocalMatrix m = Mass(g);
    const LocalValues integrals = ShapeIntegrals(g);
    const int column = conductor >= 0 ? GroupColumn(domain, domain.conductors[conductor]) : 0;
    if (conductor >= 0) s.conductance[column] += sigma * g.area;
    const auto& nodes = space.elementNodes[t];
    for (int p = 0; p < kNodes; ++p) {
      const int rp = u.row[nodes[p]];
      if (rp < 0) continue;
      if (conductor >= 0) s.sources(rp, column) += kMu0 * sigma * integrals[p];
      for (int q = 0; q < kNodes; ++q) {
        const int rq = u.row[nodes[q]];
        if (rq < 0) continue;
        stiffness.emplace_back(rp, rq, k[p][q]);
        mass.emplace_back(rp, rq, kMu0 * sigma * m[p][q]);
      }
    }
  }
  s.stiffness.setFromTriplets(stiffness.begin(), stiffness.end());
  s.mass.setFromTriplets(mass.begin(), mass.end());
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
Eigen::MatrixXcd SolveSystem(const MqsSystem& s, ComplexSymmetricLdlt& ldlt, double omega) {
  if (!ldlt.Factorise(s.stiffness, s.mass, omega))
    throw SolverFailure("The field solver could not factorise its current problem");
  const Eigen::MatrixXcd a = ldlt.Solve(s.sources.cast<Complex>());
  if (!a.allFinite()) throw SolverFailure("The field solver could not solve its current problem");
  return a;
}

MqsImpedance DcImpedance(int n, bool infinitePlane, const MqsSystem& s,
                         const Eigen::MatrixXd& btx) {
  const Eigen::MatrixXd p = ReturnMap(n);
  // The drop per metre of each group carrying the signals' unit currents.
  const Eigen::MatrixXd v = s.conductance.cwiseInverse().asDiagonal() * p;
  MqsImpedance z;
  z.l = v.transpose() * btx * v / kMu0;
  Eigen::VectorXd resistance = s.conductance.cwiseInverse();
  if (infinitePlane) resistance[n] = 0;
  z.r = p.transpose() * resistance.asDiagonal() * p;
  return z;
}

MqsImpedance AcImpedance(int n, const MqsSystem& s, const Eigen::MatrixXcd& btx, double omega) {
  Eigen::MatrixXcd y = -Complex(0, omega / kMu0) * btx;
  y.diagonal() += s.conductance.cast<Complex>();
  const Eigen::MatrixXcd p = ReturnMap(n).cast<Complex>();
  const Eigen::MatrixXcd z = p.transpose() * y.partialPivLu().solve(p);
  return {z.real(), z.imag() / omega};
}

}  // namespace

struct MqsSolver::State {
  State(const MqsDomain& domain, P2Space p2, Unknowns numbered, MqsSystem assembled,
        MqsFaceLosses faceLosses)
      : signals(domain.signals),
        infinitePlane(domain.infinitePlane),
        space(std::move(p2)),
        unknowns(std::move(numbered)),
        system(std::move(assembled)),
        faces(std::move(faceLosses)) {}

  int signals;
  bool infinitePlane;
  P2Space space;
  Unknowns unknowns;
  MqsSystem system;
  MqsFaceLosses faces;
  ComplexSymmetricLdlt ldlt;
};

MqsSolver::MqsSolver(const MqsDomain& domain, const MqsMesh& mesh) {
  Domain labels = domain.box;
  labels.conductors.clear();
  P2Space space = MakeP2Space(labels, mesh.mesh);
  Unknowns u = NumberUnknowns(space);
  MqsSystem system = Assemble(domain, mesh, space, u);
  MqsFaceLosses faces(domain, mesh, space, u.row);
  state_ = std::make_unique<State>(domain, std::move(space), std::move(u), std::move(system),
                                   std::move(faces));
  if (!(state_->system.conductance[domain.signals] > 0))
    throw GeometryError("The losses need a ground plane or a ground conductor for the return");
  state_->ldlt.Analyse(state_->system.stiffness);
}

MqsSolver::~MqsSolver() = default;

MqsImpedance MqsSolver::At(double frequency, const SolveControl& control,
                           MqsPotentials* potentials) {
  const MqsSystem& s = state_->system;
  const double omega = 2 * std::numbers::pi * frequency;
  control.Poll();
  const Eigen::MatrixXcd x = SolveSystem(s, state_->ldlt, omega);
  control.Poll();
  // b_h^T A_g: the sources are mu0 b, so this is mu0 times it.
  const Eigen::MatrixXcd btx = s.sources.cast<Complex>().transpose() * x;
  MqsImpedance z = frequency > 0
                       ? AcImpedance(state_->signals, s, btx, omega)
                       : DcImpedance(state_->signals, state_->infinitePlane, s, btx.real());
  z.unknowns = s.sources.rows();
  if (frequency > 0) z.faces = state_->faces.At(x, s.conductance, btx, omega);
  if (potentials)
    *potentials = {x, &state_->space, &state_->unknowns.row, &s.sources, &s.conductance};
  return z;
}

MqsImpedance SolveMqs(const MqsDomain& domain, const MqsMesh& mesh, double frequency,
                      const SolveControl& control) {
  return MqsSolver(domain, mesh).At(frequency, control);
}

}  // namespace fields::detail::fem
