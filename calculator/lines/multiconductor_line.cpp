#include "calculator/lines/multiconductor_line.h"

#include <cmath>
#include <complex>
#include <numbers>

#include <Eigen/Eigenvalues>
#include <Eigen/LU>

namespace linecalc {
namespace {

using Complex = std::complex<double>;
using Eigen::MatrixXcd;
using Eigen::VectorXcd;

// Below this electrical length |gamma length| of every mode the admittance
// form, with x coth x and x csch x from their series, is used.
constexpr double kShortSection = 1e-4;

struct Modes {
  MatrixXcd t, tInverse;  // modal voltage vectors as columns, and the inverse
  VectorXcd gamma;        // propagation constants, 1/m, real part >= 0
};

// The root of a modal eigenvalue that travels forward: a decaying wave, and
// for a lossless mode the one with e^(-j beta z).
Complex ForwardRoot(Complex squared) {
  Complex root = std::sqrt(squared);
  if (root.real() < 0 || (root.real() == 0 && root.imag() < 0)) root = -root;
  return root;
}

Modes ModesOf(const MatrixXcd& z, const MatrixXcd& y) {
  Eigen::ComplexEigenSolver<MatrixXcd> solver(z * y);
  Modes modes;
  modes.t = solver.eigenvectors();
  modes.tInverse = modes.t.inverse();
  modes.gamma = solver.eigenvalues().unaryExpr(&ForwardRoot);
  return modes;
}

// The 2N-port from the port waves: with the forward wave's modal amplitudes
// a at z = 0 and the backward wave's b at z = length, and P = exp(-G length),
//   incident  = [Q+ a + Q- P b ; Q- P a + Q+ b] / (2 sqrt(z)),
//   reflected = [Q- a + Q+ P b ; Q+ P a + Q- b] / (2 sqrt(z)),
// where Q+- = (I +- z Y0) T; S maps the first to the second.
MatrixXcd WaveSParameters(const MatrixXcd& z, const Modes& modes, double length, double reference) {
  const long n = modes.t.rows();
  const MatrixXcd y0 = z.inverse() * modes.t * modes.gamma.asDiagonal() * modes.tInverse;
  const MatrixXcd identity = MatrixXcd::Identity(n, n);
  const MatrixXcd qPlus = (identity + reference * y0) * modes.t;
  const MatrixXcd qMinus = (identity - reference * y0) * modes.t;
  const VectorXcd p = (-modes.gamma * length).array().exp();
  MatrixXcd incident(2 * n, 2 * n), reflected(2 * n, 2 * n);
  incident << qPlus, qMinus * p.asDiagonal(), qMinus * p.asDiagonal(), qPlus;
  reflected << qMinus, qPlus * p.asDiagonal(), qPlus * p.asDiagonal(), qMinus;
  return reflected * incident.inverse();
}

// x coth x and x csch x, by their series where x is small.
Complex XCothX(Complex x) {
  if (std::abs(x) < kShortSection) return 1.0 + x * x / 3.0;
  return x / std::tanh(x);
}
Complex XCschX(Complex x) {
  if (std::abs(x) < kShortSection) return 1.0 - x * x / 6.0;
  return x / std::sinh(x);
}

// The 2N-port of an electrically short section from its admittance matrix,
// Y11 = Y22 = Z^-1 T diag(x coth x) T^-1 / length and Y12 = Y21 = -Z^-1 T
// diag(x csch x) T^-1 / length with x = gamma length.
MatrixXcd ShortSParameters(const MatrixXcd& z, const Modes& modes, double length,
                           double reference) {
  const long n = modes.t.rows();
  const VectorXcd x = modes.gamma * length;
  const MatrixXcd zInverse = z.inverse() / length;
  const MatrixXcd self = zInverse * modes.t * x.unaryExpr(&XCothX).asDiagonal() * modes.tInverse;
  const MatrixXcd mutual = -zInverse * modes.t * x.unaryExpr(&XCschX).asDiagonal() * modes.tInverse;
  MatrixXcd admittance(2 * n, 2 * n);
  admittance << self, mutual, mutual, self;
  const MatrixXcd identity = MatrixXcd::Identity(2 * n, 2 * n);
  return (identity - reference * admittance) * (identity + reference * admittance).inverse();
}

MatrixXcd ThroughConnection(long n) {
  MatrixXcd s = MatrixXcd::Zero(2 * n, 2 * n);
  s.topRightCorner(n, n).setIdentity();
  s.bottomLeftCorner(n, n).setIdentity();
  return s;
}

}  // namespace

MatrixXcd MulticonductorSParameters(const RlgcMatrices& line, double freq, double length,
                                    double reference) {
  const double omega = 2 * std::numbers::pi * freq;
  const long n = line.c.rows();
  const Complex j(0, 1);
  const MatrixXcd z = line.r.cast<Complex>() + j * omega * line.l.cast<Complex>();
  const MatrixXcd y = line.g.cast<Complex>() + j * omega * line.c.cast<Complex>();
  if (z.isZero(0)) return ThroughConnection(n);
  const Modes modes = ModesOf(z, y);
  if ((modes.gamma * length).cwiseAbs().maxCoeff() < kShortSection)
    return ShortSParameters(z, modes, length, reference);
  return WaveSParameters(z, modes, length, reference);
}

Eigen::Matrix4cd MixedModeSParameters(const Eigen::Matrix4cd& s) {
  const double h = 1 / std::numbers::sqrt2;
  Eigen::Matrix4cd m;
  m << h, -h, 0, 0,  //
      0, 0, h, -h,   //
      h, h, 0, 0,    //
      0, 0, h, h;
  // M is orthogonal: its inverse is its transpose.
  return m * s * m.transpose();
}

}  // namespace linecalc
