#include "calculator/lines/multiconductor_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include <Eigen/Eigenvalues>

#include "calculator/lines/touchstone.h"

namespace linecalc {
namespace {

using Complex = std::complex<double>;

constexpr double kSpeedOfLight = 299792458.0;
constexpr double kReference = 50;

RlgcMatrices SingleLine(double r, double l, double g, double c) {
  RlgcMatrices m;
  m.r = Eigen::MatrixXd::Constant(1, 1, r);
  m.l = Eigen::MatrixXd::Constant(1, 1, l);
  m.g = Eigen::MatrixXd::Constant(1, 1, g);
  m.c = Eigen::MatrixXd::Constant(1, 1, c);
  return m;
}

void ExpectNear(Complex actual, Complex expected, double tolerance, const char* what) {
  EXPECT_NEAR(std::abs(actual - expected), 0.0, tolerance)
      << what << ": " << actual << " expected " << expected;
}

// A single line against the closed two-port formula of the Touchstone export,
// lossless (through its half-wave resonance, where the admittance form would
// divide by zero) and lossy.
TEST(MulticonductorLine, OneConductorIsTheTwoPortLineSection) {
  const double l = 350e-9, c = 140e-12, length = 0.1;
  const double z0 = std::sqrt(l / c), velocity = 1 / std::sqrt(l * c);
  const double halfWave = velocity / (2 * length);
  for (double freq : {1e6, 0.3e9, halfWave, 2.5 * halfWave, 40e9}) {
    const Eigen::MatrixXcd s =
        MulticonductorSParameters(SingleLine(0, l, 0, c), freq, length, kReference);
    const Complex gamma(0, 2 * std::numbers::pi * freq / velocity);
    const SParameters expected = LineSectionSParameters(z0, gamma, length, kReference);
    ExpectNear(s(0, 0), expected.s11, 1e-12, "S11");
    ExpectNear(s(1, 0), expected.s21, 1e-12, "S21");
    ExpectNear(s(1, 1), expected.s22, 1e-12, "S22");
  }
}

// A long lossy line: the far end's wave has died away (no overflow), and the
// input sees the complex characteristic impedance.
TEST(MulticonductorLine, LongLossyLineShowsItsCharacteristicImpedance) {
  const double r = 20, l = 350e-9, g = 0.02, c = 140e-12, freq = 10e9;
  const Complex jw(0, 2 * std::numbers::pi * freq);
  const Complex zc = std::sqrt((r + jw * l) / (g + jw * c));
  const Eigen::MatrixXcd s =
      MulticonductorSParameters(SingleLine(r, l, g, c), freq, 1e3, kReference);
  ASSERT_TRUE(s.allFinite());
  ExpectNear(s(0, 0), (zc - kReference) / (zc + kReference), 1e-12, "S11");
  EXPECT_LT(std::abs(s(1, 0)), 1e-100);
}

// At DC the section is its series resistance; with perfect conductors, a
// through connection; just above and below the short-section switch the two
// forms agree.
TEST(MulticonductorLine, DirectCurrentAndShortSections) {
  const double r = 1.5, length = 2;
  const Eigen::MatrixXcd dc =
      MulticonductorSParameters(SingleLine(r, 350e-9, 0, 140e-12), 0, length, kReference);
  ExpectNear(dc(1, 0), 2 * kReference / (2 * kReference + r * length), 1e-13, "S21");
  ExpectNear(dc(0, 0), r * length / (2 * kReference + r * length), 1e-13, "S11");
  const Eigen::MatrixXcd through =
      MulticonductorSParameters(SingleLine(0, 350e-9, 0, 140e-12), 0, length, kReference);
  ExpectNear(through(1, 0), 1.0, 0, "S21");
  ExpectNear(through(0, 0), 0.0, 0, "S11");

  const RlgcMatrices line = SingleLine(r, 350e-9, 1e-6, 140e-12);
  const double velocity = 1 / std::sqrt(350e-9 * 140e-12);
  const double switchFreq = 1e-4 * velocity / (2 * std::numbers::pi * length);
  const Eigen::MatrixXcd below = MulticonductorSParameters(line, switchFreq * 0.999, length, 50);
  const Eigen::MatrixXcd above = MulticonductorSParameters(line, switchFreq * 1.001, length, 50);
  EXPECT_LT((below - above).cwiseAbs().maxCoeff(), 1e-6);
}

// A symmetric coupled pair in an inhomogeneous medium: reciprocal, passive,
// and its differential through-wave is the odd mode's line of impedance
// 2 Zodd referred to twice the reference.
TEST(MulticonductorLine, CoupledPairDifferentialModeIsTheOddModeLine) {
  RlgcMatrices pair;
  pair.l.resize(2, 2);
  pair.l << 400e-9, 60e-9, 60e-9, 400e-9;
  pair.c.resize(2, 2);
  pair.c << 120e-12, -20e-12, -20e-12, 120e-12;
  pair.r = Eigen::MatrixXd::Zero(2, 2);
  pair.g = Eigen::MatrixXd::Zero(2, 2);
  const double length = 0.05;
  const double lOdd = 400e-9 - 60e-9, cOdd = 120e-12 + 20e-12;
  const double zOdd = std::sqrt(lOdd / cOdd), vOdd = 1 / std::sqrt(lOdd * cOdd);
  for (double freq : {1e8, 3e9, 17e9}) {
    const Eigen::MatrixXcd s = MulticonductorSParameters(pair, freq, length, kReference);
    EXPECT_LT((s - s.transpose()).cwiseAbs().maxCoeff(), 1e-12) << "reciprocal";
    const Eigen::VectorXd singular = Eigen::JacobiSVD<Eigen::MatrixXcd>(s).singularValues();
    EXPECT_LE(singular.maxCoeff(), 1 + 1e-12) << "passive";

    const Eigen::Matrix4cd mixed = MixedModeSParameters(s);
    const Complex gamma(0, 2 * std::numbers::pi * freq / vOdd);
    const SParameters odd = LineSectionSParameters(2 * zOdd, gamma, length, 2 * kReference);
    ExpectNear(mixed(1, 0), odd.s21, 1e-12, "Sdd21");
    ExpectNear(mixed(0, 0), odd.s11, 1e-12, "Sdd11");
    EXPECT_LT(mixed.topRightCorner(2, 2).cwiseAbs().maxCoeff(), 1e-12) << "no mode conversion";
  }
}

}  // namespace
}  // namespace linecalc
