#include "linear_solve.h"

#include <Eigen/SparseCholesky>

#include "fields/solver.h"

namespace fields::detail {

// Simplicial LDL^T with approximate minimum degree ordering. CHOLMOD's
// supernodal factorisation was measured slower on these meshes (some ten
// to forty thousand unknowns, with the reference BLAS).
struct SymmetricSolver::Factorisation {
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower> ldlt;
};

SymmetricSolver::SymmetricSolver() : factorisation_(std::make_unique<Factorisation>()) {}
SymmetricSolver::~SymmetricSolver() = default;

Eigen::MatrixXd SymmetricSolver::Solve(const Eigen::SparseMatrix<double>& lower,
                                       const Eigen::MatrixXd& rhs) {
  auto& ldlt = factorisation_->ldlt;
  if (!analysed_) {
    ldlt.analyzePattern(lower);
    analysed_ = true;
  }
  ldlt.factorize(lower);
  if (ldlt.info() != Eigen::Success)
    throw SolverFailure("The field solver could not factorise its system");
  Eigen::MatrixXd solution = ldlt.solve(rhs);
  if (ldlt.info() != Eigen::Success || !solution.allFinite())
    throw SolverFailure("The field solver could not solve its system");
  return solution;
}

}  // namespace fields::detail
