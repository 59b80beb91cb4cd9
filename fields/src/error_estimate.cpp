#include "error_estimate.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Cholesky>

namespace fields::detail {
namespace {

// The discretisation error falls as the square of the cell size (the mesh is
// graded so that the singular edges do not spoil the order), so halving
// every cell leaves a third of the difference of the two levels in the finer
// one.
constexpr double kRichardsonFactor = 1.0 / 3.0;
// What the extrapolation leaves is mostly the first-order error of the
// smallest cells at the singular edges. Against the exact references
// (stripline, coupled stripline, CPW, microstrip statics) it stays below a
// quarter of the correction: about a fifth at Fast, an eighth at Normal and
// a thirtieth at Fine. A quarter of the correction is reported, so the
// estimate errs on the safe side.
constexpr double kRemainingShare = 0.25;

Eigen::MatrixXd Richardson(const Eigen::MatrixXd& coarse, const Eigen::MatrixXd& fine) {
  return fine + kRichardsonFactor * (fine - coarse);
}

bool PositiveDefinite(const Eigen::MatrixXd& m) {
  Eigen::LLT<Eigen::MatrixXd> llt(m);
  return llt.info() == Eigen::Success && m.allFinite();
}

double RelativeChange(double from, double to) { return std::abs(to - from) / std::abs(to); }

// The largest relative change of the impedance measures between two results.
double ImpedanceChange(const LevelMatrices& from, const LevelMatrices& to) {
  const Impedances a = ImpedancesOf(from.c, from.c0), b = ImpedancesOf(to.c, to.c0);
  double change = RelativeChange(a.z0, b.z0);
  if (b.pair)
    change = std::max({change, RelativeChange(a.zodd, b.zodd), RelativeChange(a.zeven, b.zeven)});
  return change;
}

}  // namespace

Estimate Extrapolate(const LevelMatrices& coarse, const LevelMatrices& fine) {
  Estimate estimate;
  estimate.matrices = {Richardson(coarse.c, fine.c), Richardson(coarse.c0, fine.c0),
                       Richardson(coarse.loss, fine.loss)};
  if (!PositiveDefinite(estimate.matrices.c) || !PositiveDefinite(estimate.matrices.c0)) {
    // Levels too far apart to extrapolate: keep the finer one and its change.
    estimate.matrices = fine;
    estimate.error = ImpedanceChange(coarse, fine);
    return estimate;
  }
  estimate.error = kRemainingShare * ImpedanceChange(fine, estimate.matrices);
  return estimate;
}

}  // namespace fields::detail
