#pragma once

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCore>

// Eigen's approximate minimum degree ordering of a matrix whose pattern is
// already symmetric (both triangles stored): Eigen's AMDOrdering would
// first symmetrise it again (A^T + A, a transposed copy and a sum, some 5 %
// of a static solve). Usable as the ordering of Eigen's sparse Cholesky
// factorisations.
namespace fields::detail::fem {

struct SymmetricPatternAmd {
  using PermutationType = Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int>;

  void operator()(const Eigen::SparseMatrix<double>& symmetric,
                  PermutationType& permutation) const {
    Eigen::SparseMatrix<double> pattern = symmetric;
    Eigen::internal::minimum_degree_ordering(pattern, permutation);
  }
};

}  // namespace fields::detail::fem
