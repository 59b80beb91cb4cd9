// The complex symmetric LDL^T of the current problem against a dense LU:
// a grid Laplacian K (positive definite) plus j w W, W nonzero on a block
// of the grid only (a conductor), as the magnetoquasistatic system is.
#include <gtest/gtest.h>

#include <complex>
#include <vector>

#include <Eigen/LU>
#include <Eigen/SparseCore>

#include "../src/fem/complex_symmetric_ldlt.h"

namespace fields::testing {
namespace {

using Complex = std::complex<double>;
using Sparse = Eigen::SparseMatrix<double>;

constexpr int kSide = 7;  // a 7 x 7 grid of nodes

int Node(int i, int j) { return i * kSide + j; }

bool InConductor(int i, int j) { return i >= 2 && i <= 4 && j >= 1 && j <= 3; }

// K and W on one pattern (both triangles): the five-point Laplacian with a
// held boundary, and a lumped mass on the conductor's nodes with couplings
// between its neighbours, stored as zeros elsewhere.
std::pair<Sparse, Sparse> GridSystem() {
  std::vector<Eigen::Triplet<double>> k, w;
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j) {
      const int n = Node(i, j);
      k.emplace_back(n, n, 4.0);
      w.emplace_back(n, n, InConductor(i, j) ? 0.5 : 0.0);
      for (auto [di, dj] : {std::pair{1, 0}, std::pair{0, 1}}) {
        if (i + di >= kSide || j + dj >= kSide) continue;
        const int m = Node(i + di, j + dj);
        const double coupling = InConductor(i, j) && InConductor(i + di, j + dj) ? 0.1 : 0.0;
        for (auto [a, b] : {std::pair{n, m}, std::pair{m, n}}) {
          k.emplace_back(a, b, -1.0);
          w.emplace_back(a, b, coupling);
        }
      }
    }
  Sparse kMatrix(kSide * kSide, kSide * kSide), wMatrix(kSide * kSide, kSide * kSide);
  kMatrix.setFromTriplets(k.begin(), k.end());
  wMatrix.setFromTriplets(w.begin(), w.end());
  return {kMatrix, wMatrix};
}

TEST(ComplexSymmetricLdlt, SolvesAsADenseLuAtEveryFrequency) {
  const auto [k, w] = GridSystem();
  detail::fem::ComplexSymmetricLdlt ldlt;
  ldlt.Analyse(k);
  const Eigen::MatrixXcd b = Eigen::MatrixXcd::Random(k.rows(), 2);
  for (double omega : {0.0, 1.0, 1e3, 1e8}) {
    ASSERT_TRUE(ldlt.Factorise(k, w, omega)) << omega;
    const Eigen::MatrixXcd a =
        Eigen::MatrixXd(k).cast<Complex>() + Complex(0, omega) * Eigen::MatrixXd(w).cast<Complex>();
    const Eigen::MatrixXcd expected = a.partialPivLu().solve(b);
    EXPECT_LT((ldlt.Solve(b) - expected).norm(), 1e-12 * expected.norm()) << omega;
  }
}

TEST(ComplexSymmetricLdlt, AVanishingPivotIsReported) {
  const std::vector<Eigen::Triplet<double>> ones{{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}};
  Sparse singular(2, 2);
  singular.setFromTriplets(ones.begin(), ones.end());
  const Sparse zero = singular * 0.0;
  detail::fem::ComplexSymmetricLdlt ldlt;
  ldlt.Analyse(singular);
  EXPECT_FALSE(ldlt.Factorise(singular, zero, 1.0));
}

}  // namespace
}  // namespace fields::testing
