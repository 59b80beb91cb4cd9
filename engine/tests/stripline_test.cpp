#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "elliptic_reference.h"
#include "line_export_call.h"
#include "pravelt.h"
#include "stripline.h"

namespace {

using pravelt::testing::callLine;
using pravelt::testing::CheckCase;
using pravelt::testing::expectChecks;
using pravelt::testing::expectInternalErrors;
using pravelt::testing::expectSpotValues;
using pravelt::testing::FaultCase;
using pravelt::testing::kUntouched;
using pravelt::testing::LineInputs;
using pravelt::testing::LineResult;
using pravelt::testing::SpotCase;

constexpr const char* kInternalError = "Internal strip line error! Try different parameters";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The conductor loss reported for a perfect conductor or direct current, in
// dB per inch: 1e-06 nepers per inch.
constexpr double kResidualLossDecibels = 8.686 * 1e-06;

LineResult sstrip(const LineInputs& in) { return callLine(&SSTRIP, in); }

double above(double x) { return std::nextafter(x, kInf); }
double below(double x) { return std::nextafter(x, -kInf); }

// Each limit at its round number, its stored value and just beyond. The
// checks see the magnitudes and the thickness ratio t/h; -1 skips them.
TEST(StriplineChecks, EachLimitAtJustInsideAndJustOutside) {
  const std::vector<CheckCase> cases = {
      {"W/H 0.1", {1, 0.1, 0.1, 0, 2.2, 0, 1e9, 1.5e6}, nullptr},
      {"W/H at stored limit", {1, 0.099999999999, 0.1, 0, 2.2, 0, 1e9, 1.5e6}, nullptr},
      {"W/H below stored limit",
       {1, below(0.099999999999), 0.1, 0, 2.2, 0, 1e9, 1.5e6},
       "Width is too small relative to height (W/H < 0.1)"},
      {"negative W/H counts by magnitude", {1, -0.5, -0.1, -0.001, -2.2, 0, 1e9, 1.5e6}, nullptr},
      {"W/H 10", {1, 10, 0.1, 0, 2.2, 0, 1e9, 1.5e6}, nullptr},
      {"W/H at stored limit", {1, 10.00000000001, 0.1, 0, 2.2, 0, 1e9, 1.5e6}, nullptr},
      {"W/H above stored limit",
       {1, above(10.00000000001), 0.1, 0, 2.2, 0, 1e9, 1.5e6},
       "Width is too large relative to height (W/H > 10)"},
      {"W/T 2.5", {1, 0.25, 1, 0.1, 2.2, 0, 1e9, 1.5e6}, nullptr},
      {"W/T below stored limit",
       {1, 0.2, 1, 0.2 / 2.4999999999, 2.2, 0, 1e9, 1.5e6},
       "Width is too small relative to metal thickness (W/T < 2.5)"},
      {"T/H 0.1", {1, 1, 1, 0.1, 2.2, 0, 1e9, 1.5e6}, nullptr},
      {"T/H above 0.1",
       {1, 1, 1, above(0.1), 2.2, 0, 1e9, 1.5e6},
       "Metal is too thick relative to height (T/H > 0.1)"},
      {"width before thickness",
       {1, 0.05, 1, 0.5, 2.2, 0, 1e9, 1.5e6},
       "Width is too small relative to height (W/H < 0.1)"},
      {"W/T before T/H",
       {1, 0.2, 1, 0.2, 2.2, 0, 1e9, 1.5e6},
       "Width is too small relative to metal thickness (W/T < 2.5)"},
      {"flag 0 checks",
       {0, 0.05, 0.1, 0, 2.2, 0, 1e9, 1.5e6},
       "Width is too small relative to height (W/H < 0.1)"},
      {"flag -2 checks",
       {-2, 0.05, 0.1, 0, 2.2, 0, 1e9, 1.5e6},
       "Width is too small relative to height (W/H < 0.1)"},
      {"flag -1 skips the checks", {-1, 0.05, 0.1, 0.05, 2.2, 0, 1e9, 1.5e6}, nullptr},
      {"no limits on er, f, tand, sigma", {1, 1, 0.1, 0.001, 1e6, -1, -1e20, -5}, nullptr},
  };
  expectChecks(&SSTRIP, cases);
}

TEST(StriplineChecks, SuccessLeavesThePreviousMessage) {
  double loss = 0, z0 = 0, eeff = 0;
  EXPECT_EQ(SSTRIP(1, 20, 0.1, 0, 2.2, 0, 1e9, 1.5e6, &loss, &z0, &eeff), 1);
  // A finite-thickness line evaluates its reference line as well.
  EXPECT_EQ(SSTRIP(1, 1, 0.1, 0.001, 2.2, 0.001, 1e9, 1.5e6, &loss, &z0, &eeff), 0);
  const char* text = nullptr;
  GETLASTMODELERROR(&text);
  EXPECT_STREQ(text, "Width is too large relative to height (W/H > 10)");
}

// Reference values computed separately from the published expressions (the
// elliptic-integral ratio of a zero-thickness strip, Wheeler's finite-thickness
// formula and the incremental-inductance conductor loss), by an independent
// transcription in double precision evaluated in the same order.
TEST(StriplineModel, MatchesIndependentlyComputedValues) {
  const std::vector<SpotCase> cases = {
      {{1, 0.5, 0.1, 0, 1, 0, 1e9, 1.5e6}, 0.0, 100.50443729110208, 1},
      {{1, 2, 0.1, 0, 2.2, 0.001, 1e9, 1.5e6}, 0.0, 26.028793627096803, 2.2},
      {{1, 0.83, 0.125, 0.0007, 2.2, 0.001, 10e9, 1.5e6},
       0.044938155778651546,
       49.40968710275015,
       2.2},
      {{1, 0.83, 0.125, 0.0007, 2.2, 0.001, 10e9, 1e13},
       0.034280030337110835,
       49.40968710275015,
       2.2},
      {{1, 5, 0.5, 0.05, 0.3, 0.01, 3e9, 5e5}, 0.06969654526685015, 16.908684513671435, 1},
      {{-1, 0.05, 0.1, 0.001, 10, 0.002, 2e9, 1.5e6}, 0.05545905013895069, 69.1255750990903, 10},
  };
  expectSpotValues(&SSTRIP, cases);
}

// Zero thickness: Z0 sqrt(er) = 94.25 K(k)/K'(k) with k = 1/cosh(pi W / 2H),
// against the ratio computed exactly by the arithmetic-geometric mean; the
// closed-form ratio is good to about 2.5 parts per million. At W/H = 10 the
// modulus is about 3e-7 and 1 - sqrt(k') loses all but two or three digits
// to cancellation in double precision, which leaves about 1e-4.
TEST(StriplineModel, ZeroThicknessFollowsTheExactEllipticRatio) {
  for (const double u : {0.1, 0.3, 0.5, 0.5609, 1.0, 2.0, 5.0, 10.0}) {
    const long double k = 1 / std::cosh(std::numbers::pi_v<long double> / 2 * u);
    const long double exact = 94.25L * pravelt::testing::exactEllipticRatio(k) / std::sqrt(2.2L);
    const LineResult r = sstrip({1, u, 0.1, 0, 2.2, 0.01, 1e9, 1.5e6});
    EXPECT_NEAR(r.z0 / exact, 1.0L, u < 10 ? 3e-6L : 1e-4L) << "u = " << u;
    // No loss of either kind is reported for an infinitely thin strip.
    EXPECT_EQ(r.loss, 0.0);
    EXPECT_EQ(r.eeff, 2.2);
  }
  EXPECT_NEAR(sstrip({1, 0.5, 0.1, 0, 1, 0, 0, 1e6}).z0, 100.5, 0.05);
}

// Width ratio of a stripline of impedance z0 by the textbook formula for a
// thin strip (Pozar, Microwave Engineering, eq. 3.180), good to about 1 %.
double textbookWidthRatio(double z0, double er) {
  const double x = 30 * std::numbers::pi / (std::sqrt(er) * z0) - 0.441;
  if (std::sqrt(er) * z0 < 120) return x;
  return 0.85 - std::sqrt(0.6 - x);
}

TEST(StriplineModel, ImpedancesAgreeWithTheTextbookWidth) {
  for (const double z0 : {35.0, 50.0, 75.0}) {
    for (const double er : {2.2, 4.4}) {
      SCOPED_TRACE(testing::Message() << z0 << " ohms, er " << er);
      const LineResult r = sstrip({1, textbookWidthRatio(z0, er), 0.1, 0, er, 0, 0, 1e6});
      ASSERT_EQ(r.code, 0);
      EXPECT_NEAR(r.z0, z0, 0.01 * z0);
    }
  }
}

// Just below a millionth of the height the strip counts as infinitely thin,
// just above Wheeler's finite-thickness formula takes over; the two agree.
TEST(StriplineModel, ThinAndThickFormulasMeet) {
  const double h = 0.1;
  const LineResult thin = sstrip({1, 1, h, 0.99e-6 * h, 2.2, 0, 1e9, 1.5e6});
  const LineResult thick = sstrip({1, 1, h, 1.01e-6 * h, 2.2, 0, 1e9, 1.5e6});
  EXPECT_EQ(thin.loss, 0.0);
  EXPECT_GT(thick.loss, 0.0);
  EXPECT_NEAR(thick.z0 / thin.z0, 1.0, 0.005);
}

TEST(StriplineModel, DielectricConstantIsTakenByMagnitudeAndAtLeastOne) {
  EXPECT_EQ(sstrip({1, 1, 0.1, 0.001, 0.3, 0, 1e9, 1.5e6}).eeff, 1.0);
  EXPECT_EQ(sstrip({1, 1, 0.1, 0.001, -0.3, 0, 1e9, 1.5e6}).eeff, 1.0);
  const LineResult negative = sstrip({1, 1, 0.1, 0.001, -4, 0.001, 1e9, 1.5e6});
  const LineResult positive = sstrip({1, 1, 0.1, 0.001, 4, 0.001, 1e9, 1.5e6});
  EXPECT_EQ(negative.eeff, 4.0);
  EXPECT_EQ(negative.z0, positive.z0);
  EXPECT_EQ(negative.loss, positive.loss);
}

TEST(StriplineLoss, PerfectConductorOrDirectCurrentKeepTheResidualLoss) {
  const std::vector<LineInputs> residual = {
      {1, 1, 0.1, 0.001, 2.2, 0, 1e9, above(1e12)},
      {1, 1, 0.1, 0.001, 2.2, 0, 1e9, 1e30},
      {1, 1, 0.1, 0.001, 2.2, 0, below(0.001), 1.5e6},
      {1, 1, 0.1, 0.001, 2.2, 0, 0, 1.5e6},
  };
  for (const LineInputs& in : residual) {
    EXPECT_EQ(sstrip(in).loss, kResidualLossDecibels) << in.sigma << " S/in, " << in.f << " Hz";
  }
  EXPECT_NE(sstrip({1, 1, 0.1, 0.001, 2.2, 0, 1e9, 1e12}).loss, kResidualLossDecibels);
  // The dielectric loss adds to the residual: pi f tand sqrt(er) / c.
  const double ad = std::numbers::pi * 1e9 * 0.002 * std::sqrt(2.2) / 11810000000.0;
  EXPECT_NEAR(sstrip({1, 1, 0.1, 0.001, 2.2, 0.002, 1e9, 1e13}).loss, 8.686 * (1e-06 + ad), 1e-15);
}

TEST(StriplineLoss, ConductorLossGrowsWithTheRootOfFrequency) {
  // The skin depth shrinks with sqrt(f), so the incremental-inductance loss
  // grows close to sqrt(f) while the skin depth is small against the line.
  const double base = sstrip({1, 1, 0.1, 0.001, 2.2, 0, 1e9, 1.5e6}).loss;
  const double fourTimes = sstrip({1, 1, 0.1, 0.001, 2.2, 0, 4e9, 1.5e6}).loss;
  EXPECT_NEAR(fourTimes / base, 2.0, 0.01);
  // A better conductor loses less.
  EXPECT_LT(sstrip({1, 1, 0.1, 0.001, 2.2, 0, 1e9, 6e6}).loss, base);
}

// Faults end in code 2 with the internal-error message. A zero height faults
// while the thickness ratio is formed, before the checks could turn it into a
// validity message; non-finite values that slip past the comparisons never
// come back as a success.
TEST(StriplineFaults, EndInTheInternalError) {
  const std::vector<FaultCase> cases = {
      {"zero height", {1, 1, 0, 0.001, 2.2, 0, 1e9, 1.5e6}},
      {"zero height and thickness", {1, 1, 0, 0, 2.2, 0, 1e9, 1.5e6}},
      {"zero height unchecked", {-1, 1, 0, 0.001, 2.2, 0, 1e9, 1.5e6}},
      {"NaN width", {1, kNaN, 0.1, 0, 2.2, 0, 1e9, 1.5e6}},
      {"NaN width unchecked", {-1, kNaN, 0.1, 0, 2.2, 0, 1e9, 1.5e6}},
      {"NaN loss tangent", {1, 1, 0.1, 0.001, 2.2, kNaN, 1e9, 1.5e6}},
      {"infinite loss tangent", {1, 1, 0.1, 0.001, 2.2, kInf, 1e9, 1.5e6}},
      {"infinite frequency", {1, 1, 0.1, 0.001, 2.2, 0, kInf, 1.5e6}},
      {"cosh overflow unchecked", {-1, 1000, 0.1, 0, 2.2, 0, 1e9, 1.5e6}},
  };
  expectInternalErrors(&SSTRIP, cases, kInternalError);
}

TEST(StriplineFaults, ImpedanceWrittenBeforeTheFaultKeepsItsValue) {
  // A zero conductivity divides by zero in the skin depth, after the
  // impedance was written and before the reference line is evaluated.
  const LineResult good = sstrip({1, 1, 0.1, 0.001, 2.2, 0, 1e9, 1.5e6});
  const LineResult r = sstrip({1, 1, 0.1, 0.001, 2.2, 0, 1e9, 0});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.message, kInternalError);
  EXPECT_EQ(r.z0, good.z0);
  EXPECT_EQ(r.loss, kUntouched);
  EXPECT_EQ(r.eeff, kUntouched);
}

}  // namespace
