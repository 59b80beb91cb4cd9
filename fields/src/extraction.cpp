#include "extraction.h"

#include <cmath>
#include <numbers>

#include <Eigen/Cholesky>

#include "physical_constants.h"

namespace fields::detail {
namespace {

double LineImpedance(double c, double c0) { return 1 / (kSpeedOfLight * std::sqrt(c * c0)); }

// Per-line capacitance of the odd (+1, -1) and even (+1, +1) excitation of a
// pair: half the energy form of the excitation.
double OddCapacitance(const Eigen::MatrixXd& c) { return 0.5 * (c(0, 0) + c(1, 1)) - c(0, 1); }
double EvenCapacitance(const Eigen::MatrixXd& c) { return 0.5 * (c(0, 0) + c(1, 1)) + c(0, 1); }

Matrix ToMatrix(const Eigen::MatrixXd& m) {
  Matrix out;
  out.size = static_cast<int>(m.rows());
  out.values.resize(m.size());
  for (int r = 0; r < out.size; ++r)
    for (int k = 0; k < out.size; ++k) out.values[r * out.size + k] = m(r, k);
  return out;
}

}  // namespace

Eigen::MatrixXd EnergyMatrix(const Grid& grid, const Eigen::MatrixXd& u, bool air,
                             bool lossWeighted) {
  const Eigen::Index n = u.cols();
  Eigen::MatrixXd sum = Eigen::MatrixXd::Zero(n, n);
  Eigen::VectorXd bottom(n), top(n), left(n), right(n);
  for (std::size_t j = 0; j < grid.CellRows(); ++j) {
    const double dy = grid.y[j + 1] - grid.y[j];
    for (std::size_t i = 0; i < grid.CellColumns(); ++i) {
      const std::size_t cell = grid.Cell(i, j);
      double weight = air ? 1.0 : grid.er[cell];
      if (lossWeighted) weight *= grid.tand[cell];
      if (weight == 0) continue;
      const double dx = grid.x[i + 1] - grid.x[i];
      const std::size_t n00 = grid.Node(i, j), n10 = grid.Node(i + 1, j);
      const std::size_t n01 = grid.Node(i, j + 1), n11 = grid.Node(i + 1, j + 1);
      bottom = u.row(n10) - u.row(n00);
      top = u.row(n11) - u.row(n01);
      left = u.row(n01) - u.row(n00);
      right = u.row(n11) - u.row(n10);
      // Each cell carries half of the coefficient of each of its four edges.
      const double across = 0.5 * weight * dy / dx, along = 0.5 * weight * dx / dy;
      sum.noalias() += across * (bottom * bottom.transpose() + top * top.transpose()) +
                       along * (left * left.transpose() + right * right.transpose());
    }
  }
  return kEps0 * sum;
}

Impedances ImpedancesOf(const Eigen::MatrixXd& c, const Eigen::MatrixXd& c0) {
  Impedances z;
  z.z0 = LineImpedance(c(0, 0), c0(0, 0));
  if (c.rows() == 2) {
    z.pair = true;
    z.zodd = LineImpedance(OddCapacitance(c), OddCapacitance(c0));
    z.zeven = LineImpedance(EvenCapacitance(c), EvenCapacitance(c0));
  }
  return z;
}

void FillLineParameters(const LevelMatrices& m, double frequency, Solution& solution) {
  const double omega = 2 * std::numbers::pi * frequency;
  const Eigen::MatrixXd inverseC0 =
      m.c0.ldlt().solve(Eigen::MatrixXd::Identity(m.c0.rows(), m.c0.cols()));
  const Eigen::MatrixXd l = kMu0 * kEps0 * inverseC0;
  const Eigen::MatrixXd g = omega * m.loss;
  solution.c = ToMatrix(m.c);
  solution.c0 = ToMatrix(m.c0);
  solution.l = ToMatrix(l);
  solution.g = ToMatrix(g);

  const Impedances z = ImpedancesOf(m.c, m.c0);
  solution.z0 = z.z0;
  solution.eeff = m.c(0, 0) / m.c0(0, 0);
  solution.cPerMetre = m.c(0, 0);
  solution.c0PerMetre = m.c0(0, 0);
  solution.lPerMetre = l(0, 0);
  solution.gPerMetre = g(0, 0);
  if (z.pair) {
    CoupledModes modes;
    modes.zodd = z.zodd;
    modes.zeven = z.zeven;
    modes.zdiff = 2 * z.zodd;
    modes.zcomm = z.zeven / 2;
    modes.eeffOdd = OddCapacitance(m.c) / OddCapacitance(m.c0);
    modes.eeffEven = EvenCapacitance(m.c) / EvenCapacitance(m.c0);
    solution.modes = modes;
  }
}

}  // namespace fields::detail
