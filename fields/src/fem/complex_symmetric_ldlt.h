#pragma once

#include <complex>
#include <vector>

#include <Eigen/Core>
#include <Eigen/SparseCore>

// A sparse LDL^T factorisation of a complex symmetric (not Hermitian)
// matrix, A = P^T L D L^T P with L unit lower triangular, D diagonal and P a
// fill-reducing permutation (approximate minimum degree), without pivoting.
// A = K + j W with K real symmetric positive definite and W real symmetric
// positive semidefinite has such a factorisation, and computing it is
// stable (N. J. Higham, "Factorizing complex symmetric matrices with
// positive definite real and imaginary parts", Math. Comp. 67, 1591-1599,
// 1998). The factorisation is the up-looking one: row k of L from a sparse
// triangular solve along the elimination tree (T. A. Davis, "Algorithm 849:
// A concise sparse Cholesky factorization package", ACM TOMS 31(4), 587-591,
// 2005; T. A. Davis, "Direct Methods for Sparse Linear Systems", SIAM,
// 2006, ch. 4). Every matrix factorised must have the pattern analysed
// first; the analysis is done once, each factorisation only computes
// values.
namespace fields::detail::fem {

class ComplexSymmetricLdlt {
 public:
  using Complex = std::complex<double>;
  using Pattern = Eigen::SparseMatrix<double>;

  // The ordering and the elimination tree of the symmetric matrices with
  // the pattern of `full` (both triangles stored).
  void Analyse(const Pattern& full);

  // The factors of K + j w W, K and W both on the analysed pattern (both
  // triangles, the same entries in the same order). False when a pivot
  // vanishes.
  bool Factorise(const Pattern& k, const Pattern& w, double omega);

  // A^-1 b for each column of b.
  Eigen::MatrixXcd Solve(const Eigen::MatrixXcd& b) const;

 private:
  Eigen::Index size_ = 0;
  std::vector<int> order_;        // row k of the permuted matrix is row order_[k] of A
  std::vector<int> place_;        // its inverse
  std::vector<int> parent_;       // the elimination tree, -1 at a root
  std::vector<int> columnStart_;  // L's columns, strictly below the diagonal
  std::vector<int> upperStart_;   // the permuted upper triangle's columns
  std::vector<int> upperRow_;
  std::vector<int> upperSource_;  // each entry's index in the input's values
  std::vector<int> lowerRow_;
  std::vector<Complex> lowerValue_;
  std::vector<Complex> diagonal_;
};

}  // namespace fields::detail::fem
