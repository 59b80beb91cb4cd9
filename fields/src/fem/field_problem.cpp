#include "field_problem.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include "../physical_constants.h"
#include "fields/solver.h"
#include "residual_estimator.h"
#include "symmetric_pattern_amd.h"

namespace fields::detail::fem {
namespace {

using Weight = Elements::Weight;
using SparseMatrix = Eigen::SparseMatrix<double>;

// Each node's row in the system, or -1 when it is held.
struct StaticUnknowns {
  std::vector<int> row;
  std::vector<bool> held;
  std::vector<int> drives;  // per node: the column its signal drives at 1 V, or -1
  int count = 0, columns = 0;
};

StaticUnknowns NumberStaticUnknowns(const P2Space& space, const Excitations& x) {
  StaticUnknowns u;
  const std::size_t n = space.nodes.size();
  u.row.assign(n, -1);
  u.held.assign(n, true);
  u.drives.assign(n, -1);
  u.columns = x.columns;
  for (std::size_t i = 0; i < n; ++i) {
    const int label = space.label[i];
    const bool free = label == kFreeNode || (label == kAxisNode && !x.axisHeld);
    if (free) {
      u.row[i] = u.count++;
      u.held[i] = false;
    } else if (label >= 0 && x.columnOfSignal[label] >= 0) {
      u.drives[i] = x.columnOfSignal[label];
    }
  }
  return u;
}

struct LinearSystem {
  SparseMatrix lower;
  Eigen::MatrixXd rhs;
};

// The Galerkin system of the free nodes (lower triangle) with the held
// nodes' potentials moved to the right-hand sides.
LinearSystem Assemble(const P2Space& space, const Elements& elements, const StaticUnknowns& u,
                      Weight weight) {
  std::vector<Eigen::Triplet<double>> triplets;
  triplets.reserve(elements.stiffness.size() * 21);
  LinearSystem system{SparseMatrix(u.count, u.count), Eigen::MatrixXd::Zero(u.count, u.columns)};
  for (std::size_t t = 0; t < elements.stiffness.size(); ++t) {
    const LocalMatrix local = elements.Weighted(static_cast<int>(t), weight);
    const auto& nodes = space.elementNodes[t];
    for (int p = 0; p < kNodes; ++p) {
      const int rp = u.row[nodes[p]];
      if (rp < 0) continue;
      for (int q = 0; q < kNodes; ++q) {
        const double k = local[p][q];
        const int rq = u.row[nodes[q]];
        if (rq < 0) {
          if (u.drives[nodes[q]] >= 0) system.rhs(rp, u.drives[nodes[q]]) -= k;
        } else if (rq <= rp) {
          triplets.emplace_back(rp, rq, k);
        }
      }
    }
  }
  system.lower.setFromTriplets(triplets.begin(), triplets.end());
  return system;
}

class StaticFactorisation {
 public:
  Eigen::MatrixXd Solve(const LinearSystem& system) {
    if (!analysed_) {
      ldlt_.analyzePattern(system.lower);
      analysed_ = true;
    }
    ldlt_.factorize(system.lower);
    if (ldlt_.info() != Eigen::Success)
      throw SolverFailure("The field solver could not factorise its system");
    Eigen::MatrixXd x = ldlt_.solve(system.rhs);
    if (ldlt_.info() != Eigen::Success || !x.allFinite())
      throw SolverFailure("The field solver could not solve its system");
    return x;
  }

 private:
  Eigen::SimplicialLDLT<SparseMatrix, Eigen::Lower, SymmetricPatternAmd> ldlt_;
  bool analysed_ = false;
};

Eigen::MatrixXd NodePotentials(const StaticUnknowns& u, const Eigen::MatrixXd& solution) {
  Eigen::MatrixXd potentials =
      Eigen::MatrixXd::Zero(static_cast<Eigen::Index>(u.row.size()), u.columns);
  for (std::size_t i = 0; i < u.row.size(); ++i) {
    const auto node = static_cast<Eigen::Index>(i);
    if (u.row[i] >= 0)
      potentials.row(node) = solution.row(u.row[i]);
    else if (u.drives[i] >= 0)
      potentials(node, u.drives[i]) = 1;
  }
  return potentials;
}

// eps0 times the energy form of every pair of columns, element by element.
Eigen::MatrixXd EnergyMatrix(const P2Space& space, const Elements& elements,
                             const Eigen::MatrixXd& potentials, Weight weight) {
  const Eigen::Index columns = potentials.cols();
  Eigen::MatrixXd sum = Eigen::MatrixXd::Zero(columns, columns);
  Eigen::Matrix<double, kNodes, Eigen::Dynamic> local(kNodes, columns), kLocal(kNodes, columns);
  Eigen::Matrix<double, kNodes, kNodes> k;
  for (std::size_t t = 0; t < elements.stiffness.size(); ++t) {
    const LocalMatrix weighted = elements.Weighted(static_cast<int>(t), weight);
    for (int p = 0; p < kNodes; ++p) {
      local.row(p) = potentials.row(space.elementNodes[t][p]);
      for (int q = 0; q < kNodes; ++q) k(p, q) = weighted[p][q];
    }
    kLocal.noalias() = k * local;
    sum.noalias() += local.transpose() * kLocal;
  }
  return kEps0 * sum;
}

// Adds each triangle's indicator of the potentials, column by column
// relative to the column's energy (the capacitance's relative error);
// returns the sum over the triangles and columns.
double AddIndicators(const P2Space& space, const Elements& elements, const StaticUnknowns& u,
                     const Eigen::MatrixXd& potentials, const Eigen::MatrixXd& energy,
                     Weight weight, std::vector<double>& indicators) {
  double total = 0;
  for (Eigen::Index column = 0; column < potentials.cols(); ++column) {
    const std::vector<double> eta =
        ResidualIndicators(space, elements, u.held, potentials.col(column), weight);
    const double scale = kEps0 / energy(column, column);
    for (std::size_t t = 0; t < eta.size(); ++t) {
      indicators[t] += scale * eta[t];
      total += scale * eta[t];
    }
  }
  return total;
}

}  // namespace

ProblemResult SolveProblem(const P2Space& space, const Elements& elements,
                           const Excitations& excitations, const SolveControl& control) {
  const StaticUnknowns u = NumberStaticUnknowns(space, excitations);
  ProblemResult result;
  result.unknowns = u.count;
  result.indicators.assign(elements.stiffness.size(), 0.0);
  StaticFactorisation factorisation;
  const LinearSystem dielectric = Assemble(space, elements, u, Weight::Dielectric);
  control.Poll();
  result.potentials = NodePotentials(u, factorisation.Solve(dielectric));
  control.Poll();
  result.c = EnergyMatrix(space, elements, result.potentials, Weight::Dielectric);
  result.loss = elements.lossless ? Eigen::MatrixXd::Zero(excitations.columns, excitations.columns)
                                  : EnergyMatrix(space, elements, result.potentials, Weight::Loss);
  const double dielectricError = AddIndicators(space, elements, u, result.potentials, result.c,
                                               Weight::Dielectric, result.indicators);
  if (elements.homogeneous) {
    result.c0 = result.c / elements.material.front().er;
    result.estimate = dielectricError;
    return result;
  }
  const LinearSystem air = Assemble(space, elements, u, Weight::Air);
  control.Poll();
  const Eigen::MatrixXd airPotentials = NodePotentials(u, factorisation.Solve(air));
  result.c0 = EnergyMatrix(space, elements, airPotentials, Weight::Air);
  const double airError =
      AddIndicators(space, elements, u, airPotentials, result.c0, Weight::Air, result.indicators);
  result.estimate = 0.5 * (dielectricError + airError);
  return result;
}

}  // namespace fields::detail::fem
