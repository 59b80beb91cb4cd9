#pragma once

#include <memory>

#include <Eigen/Core>
#include <Eigen/SparseCore>

// The sparse solve: a library Cholesky factorisation, chosen in one place.
namespace fields::detail {

// Solves symmetric positive definite systems given by their lower triangle.
// The dielectric and the air problem of one mesh share their pattern, so the
// ordering and symbolic analysis are done once for both.
class SymmetricSolver {
 public:
  SymmetricSolver();
  ~SymmetricSolver();

  // Throws SolverFailure when the factorisation or the solve reports a
  // failure or the solution is not finite.
  Eigen::MatrixXd Solve(const Eigen::SparseMatrix<double>& lower, const Eigen::MatrixXd& rhs);

 private:
  struct Factorisation;
  std::unique_ptr<Factorisation> factorisation_;
  bool analysed_ = false;
};

}  // namespace fields::detail
