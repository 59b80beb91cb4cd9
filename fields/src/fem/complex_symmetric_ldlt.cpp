#include "complex_symmetric_ldlt.h"

#include "symmetric_pattern_amd.h"

namespace fields::detail::fem {
namespace {

using Complex = ComplexSymmetricLdlt::Complex;

// Complex products and sums written out: the library's operator* checks for
// infinities and NaNs on every call, which dominates the inner loops.
inline Complex Times(Complex a, Complex b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

inline Complex Inverse(Complex a) {
  const double norm = a.real() * a.real() + a.imag() * a.imag();
  return {a.real() / norm, -a.imag() / norm};
}

// The elimination tree of the permuted matrix's upper triangle and the
// number of entries of each column of L (Davis, Algorithm 849, ldl_symbolic).
void EliminationTree(Eigen::Index n, const std::vector<int>& start, const std::vector<int>& row,
                     std::vector<int>& parent, std::vector<int>& count) {
  std::vector<int> flag(n, -1);
  parent.assign(n, -1);
  count.assign(n, 0);
  for (int k = 0; k < n; ++k) {
    flag[k] = k;
    for (int p = start[k]; p < start[k + 1]; ++p)
      for (int i = row[p]; i < k && flag[i] != k; i = parent[i]) {
        if (parent[i] == -1) parent[i] = k;
        ++count[i];
        flag[i] = k;
      }
  }
}

}  // namespace

void ComplexSymmetricLdlt::Analyse(const Pattern& full) {
  size_ = full.rows();
  const int n = static_cast<int>(size_);
  SymmetricPatternAmd::PermutationType permutation;
  SymmetricPatternAmd()(full, permutation);
  order_.assign(permutation.indices().data(), permutation.indices().data() + n);
  place_.assign(n, 0);
  for (int k = 0; k < n; ++k) place_[order_[k]] = k;
  // The permuted matrix's upper triangle by columns, each entry remembering
  // where its value sits in the input.
  upperStart_.assign(n + 1, 0);
  for (int j = 0; j < n; ++j)
    for (Pattern::InnerIterator e(full, j); e; ++e)
      if (place_[e.row()] <= place_[j]) ++upperStart_[place_[j] + 1];
  for (int k = 0; k < n; ++k) upperStart_[k + 1] += upperStart_[k];
  upperRow_.resize(upperStart_[n]);
  upperSource_.resize(upperStart_[n]);
  std::vector<int> next(upperStart_.begin(), upperStart_.end() - 1);
  for (int j = 0; j < n; ++j)
    for (Pattern::InnerIterator e(full, j); e; ++e) {
      if (place_[e.row()] > place_[j]) continue;
      const int slot = next[place_[j]]++;
      upperRow_[slot] = place_[e.row()];
      upperSource_[slot] = static_cast<int>(&e.value() - full.valuePtr());
    }
  std::vector<int> count;
  EliminationTree(n, upperStart_, upperRow_, parent_, count);
  columnStart_.assign(n + 1, 0);
  for (int k = 0; k < n; ++k) columnStart_[k + 1] = columnStart_[k] + count[k];
  lowerRow_.resize(columnStart_[n]);
  lowerValue_.resize(columnStart_[n]);
  diagonal_.resize(n);
}

// Row k of L solves L(0:k,0:k) D y = A(0:k,k) over the rows the elimination
// tree reaches from A's column (Davis, Algorithm 849, ldl_numeric), with
// products of plain, not conjugated, entries.
bool ComplexSymmetricLdlt::Factorise(const Pattern& k, const Pattern& w, double omega) {
  const int n = static_cast<int>(size_);
  const double* re = k.valuePtr();
  const double* im = w.valuePtr();
  std::vector<Complex> y(n);
  std::vector<int> flag(n, -1), reach(n), filled(n, 0);
  std::vector<Complex> inverse(n);
  for (int row = 0; row < n; ++row) {
    int top = n;
    flag[row] = row;
    for (int p = upperStart_[row]; p < upperStart_[row + 1]; ++p) {
      int i = upperRow_[p];
      y[i] += Complex(re[upperSource_[p]], omega * im[upperSource_[p]]);
      int length = 0;
      for (; flag[i] != row; i = parent_[i]) {
        reach[length++] = i;
        flag[i] = row;
      }
      while (length > 0) reach[--top] = reach[--length];
    }
    Complex d = y[row];
    y[row] = 0;
    for (; top < n; ++top) {
      const int i = reach[top];
      const Complex yi = y[i];
      y[i] = 0;
      const int end = columnStart_[i] + filled[i];
      for (int p = columnStart_[i]; p < end; ++p) y[lowerRow_[p]] -= Times(lowerValue_[p], yi);
      const Complex l = Times(yi, inverse[i]);
      d -= Times(l, yi);
      lowerRow_[end] = row;
      lowerValue_[end] = l;
      ++filled[i];
    }
    if (d == Complex(0)) return false;
    diagonal_[row] = d;
    inverse[row] = Inverse(d);
  }
  return true;
}

Eigen::MatrixXcd ComplexSymmetricLdlt::Solve(const Eigen::MatrixXcd& b) const {
  const int n = static_cast<int>(size_);
  Eigen::MatrixXcd x(n, b.cols());
  std::vector<Complex> z(n);
  for (Eigen::Index c = 0; c < b.cols(); ++c) {
    for (int k = 0; k < n; ++k) z[k] = b(order_[k], c);
    for (int j = 0; j < n; ++j)
      for (int p = columnStart_[j]; p < columnStart_[j + 1]; ++p)
        z[lowerRow_[p]] -= Times(lowerValue_[p], z[j]);
    for (int j = 0; j < n; ++j) z[j] /= diagonal_[j];
    for (int j = n - 1; j >= 0; --j)
      for (int p = columnStart_[j]; p < columnStart_[j + 1]; ++p)
        z[j] -= Times(lowerValue_[p], z[lowerRow_[p]]);
    for (int k = 0; k < n; ++k) x(order_[k], c) = z[k];
  }
  return x;
}

}  // namespace fields::detail::fem
