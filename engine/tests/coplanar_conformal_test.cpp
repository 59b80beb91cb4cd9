// Both coplanar lines against the zero-thickness conformal-mapping results,
// computed here independently with the arithmetic-geometric mean.
//
// Common substrate: er = 9.8, H = 25 mil; strip W = 5 mil, gaps G = 2 mil.

#include <gtest/gtest.h>

#include <cmath>

#include "coplanar_test_support.h"
#include "pravelt.h"

namespace {

using namespace coplanar_test;

constexpr double kEr = 9.8;
constexpr double kH = 0.025;
constexpr double kW = 0.005;
constexpr double kG = 0.002;

double relativeDifference(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

CoplanarInputs commonSubstrate(double h = kH) {
  CoplanarInputs in;
  in.u = kW / h;
  in.g = kG;
  in.h = h;
  in.er = kEr;
  in.tand = 0;
  return in;
}

// Coplanar waveguide on a thick substrate with infinitely wide ground planes:
// eeff = (er + 1)/2 and Z0 = 30 pi K'(k)/(sqrt(eeff) K(k)), k = W/(W + 2G).
struct ConformalLine {
  double z0;
  double eeff;
};

ConformalLine conformalCpw() {
  const long double k = kW / (kW + 2 * kG);
  const long double eeff = (kEr + 1) / 2.0L;
  const long double z0 = 30 * kPiL / (std::sqrt(eeff) * ellipticRatioReference(k));
  return {static_cast<double>(z0), static_cast<double>(eeff)};
}

// The same with a ground plane under a substrate of height h: the lower half
// maps with k3 = tanh(pi W/4h) / tanh(pi (W + 2G)/4h).
ConformalLine conformalGroundedCpw(double h) {
  const long double k1 = kW / (kW + 2 * kG);
  const long double k3 = std::tanh(kPiL * kW / (4 * h)) / std::tanh(kPiL * (kW + 2 * kG) / (4 * h));
  const long double r1 = ellipticRatioReference(k1);
  const long double r3 = ellipticRatioReference(k3);
  const long double eeff = (kEr * r3 / r1 + 1) / (r3 / r1 + 1);
  const long double z0 = 60 * kPiL / (std::sqrt(eeff) * (r1 + r3));
  return {static_cast<double>(z0), static_cast<double>(eeff)};
}

// Copper strips of 0.76 and 2.5 um at 10 and 20 GHz stay within 3 % of the
// zero-thickness figures: the thickness adds edge capacitance (about -2 % in
// Z0 at 2.5 um, T/G = 0.05) while the internal inductance of the skin effect
// pulls the other way (dominant for thinner metal and lower frequencies,
// +6 % at 0.25 um and 1 GHz, which is why those are not in the table).
TEST(CoplanarConformal, CpwLandsNearTheZeroThicknessImpedance) {
  const ConformalLine ideal = conformalCpw();
  for (double t : {3e-5, 1e-4}) {
    for (double f : {1e10, 2e10}) {
      CoplanarInputs in = commonSubstrate();
      in.t = t;
      in.f = f;
      const Outcome out = callCpw(in);
      ASSERT_EQ(out.code, 0) << out.message;
      EXPECT_LT(relativeDifference(out.z0, ideal.z0), 0.03)
          << "t " << t << ", f " << f << ": " << out.z0;
      EXPECT_LT(relativeDifference(out.eeff, ideal.eeff), 0.03)
          << "t " << t << ", f " << f << ": " << out.eeff;
    }
  }
}

// With no thickness the grounded line is computed with T = 1e-7 H, whose edge
// correction widens the strip by about 3.6e-6 W at H = 25 mil (7e-6 W at
// 50 mil); with Hilberg's approximation of K/K' (a few parts per million)
// that puts it 3.4e-6 from the exact figure at 25 mil, hence 1e-5.
TEST(CoplanarConformal, GroundedCpwMatchesTheZeroThicknessImpedance) {
  for (double h : {kH, 2 * kH}) {
    CoplanarInputs in = commonSubstrate(h);
    in.t = 0;
    const Outcome out = callCpwg(in);
    ASSERT_EQ(out.code, 0) << out.message;
    const ConformalLine ideal = conformalGroundedCpw(h);
    EXPECT_LT(relativeDifference(out.z0, ideal.z0), 1e-5) << h;
    EXPECT_LT(relativeDifference(out.eeff, ideal.eeff), 1e-5) << h;
  }
}

// The ground plane underneath adds capacitance, so the grounded line sits
// below the open one and rises towards it as the substrate grows thicker.
TEST(CoplanarConformal, GroundedCpwApproachesTheOpenLineOnAThickSubstrate) {
  const double open = conformalCpw().z0;
  double previous = 0;
  for (double h : {kH, 2 * kH, 4 * kH, 10 * kH}) {
    CoplanarInputs in = commonSubstrate(h);
    in.t = 0;
    const Outcome out = callCpwg(in);
    ASSERT_EQ(out.code, 0) << out.message;
    EXPECT_LT(out.z0, open) << h;
    EXPECT_GT(out.z0, previous) << h;
    previous = out.z0;
  }
  EXPECT_LT(relativeDifference(previous, open), 5e-4);
  CoplanarInputs common = commonSubstrate();
  common.t = 0;
  EXPECT_LT(relativeDifference(callCpwg(common).z0, open), 0.02);
}

}  // namespace
