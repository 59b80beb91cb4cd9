#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "line_export_call.h"
#include "microstrip.h"
#include "pravelt.h"

namespace {

using pravelt::testing::callLine;
using pravelt::testing::CheckCase;
using pravelt::testing::expectChecks;
using pravelt::testing::expectInternalErrors;
using pravelt::testing::expectSpotValues;
using pravelt::testing::FaultCase;
using pravelt::testing::LineInputs;
using pravelt::testing::LineResult;
using pravelt::testing::SpotCase;

constexpr const char* kInternalError = "Internal microstrip error! Try different parameters";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A 25 mil alumina substrate with a 0.7 mil copper strip at 10 GHz.
constexpr LineInputs kAlumina{0, 1.0, 0.025, 0.0007, 9.8, 0.001, 10e9, 1.5e6};

LineResult mstrip(const LineInputs& in) { return callLine(&MSTRIP, in); }

double above(double x) { return std::nextafter(x, kInf); }
double below(double x) { return std::nextafter(x, -kInf); }

// Each limit at the round number it quotes, at its stored value and just
// beyond; the first failing check wins.
TEST(MicrostripChecks, EachLimitAtJustInsideAndJustOutside) {
  constexpr double h = 0.025;
  const std::vector<CheckCase> cases = {
      {"W/H .05", {1, 0.05, h, 0, 9.8, 0, 1e9, 1e6}, nullptr},
      {"W/H at stored limit", {1, 0.04999999999999, h, 0, 9.8, 0, 1e9, 1e6}, nullptr},
      {"W/H below stored limit",
       {1, below(0.04999999999999), h, 0, 9.8, 0, 1e9, 1e6},
       "Width is too small (W/H < .05)"},
      {"negative W/H", {1, -1, h, 0, 9.8, 0, 1e9, 1e6}, "Width is too small (W/H < .05)"},
      {"W/H 20", {1, 20, h, 0, 9.8, 0, 1e9, 1e6}, nullptr},
      {"W/H at stored limit", {1, 20.000000000001, h, 0, 9.8, 0, 1e9, 1e6}, nullptr},
      {"W/H above stored limit",
       {1, above(20.000000000001), h, 0, 9.8, 0, 1e9, 1e6},
       "Width is too large (W/H > 20)"},
      {"T = H/2", {1, 2, h, h / 2, 9.8, 0, 1e9, 1e6}, nullptr},
      {"T at stored H limit", {1, 2, h, h / 1.999999999999, 9.8, 0, 1e9, 1e6}, nullptr},
      {"T above stored H limit",
       {1, 2, h, above(h / 1.999999999999), 9.8, 0, 1e9, 1e6},
       "Line is too thick (T > H/2)"},
      {"T = W/2", {1, 0.5, h, 0.5 * h / 2, 9.8, 0, 1e9, 1e6}, nullptr},
      {"T above stored W limit",
       {1, 0.5, h, above(0.5 * h / 1.999999999999), 9.8, 0, 1e9, 1e6},
       "Line is too thick (T > W/2)"},
      {"negative H", {1, 1, -h, 0.001, 9.8, 0, 1e9, 1e6}, "Line is too thick (T > H/2)"},
      {"F 70 GHz", {1, 1, h, 0, 9.8, 0, 70e9, 1e6}, nullptr},
      {"F at stored limit", {1, 1, h, 0, 9.8, 0, 70000000000.01, 1e6}, nullptr},
      {"F above stored limit",
       {1, 1, h, 0, 9.8, 0, above(70000000000.01), 1e6},
       "Frequency is too high (F > 70 GHz)"},
      {"infinite F", {1, 1, h, 0, 9.8, 0, kInf, 1e6}, "Frequency is too high (F > 70 GHz)"},
      {"Er 16", {1, 1, h, 0, 16, 0, 1e9, 1e6}, nullptr},
      {"Er at stored limit", {1, 1, h, 0, 16.00000000001, 0, 1e9, 1e6}, nullptr},
      {"Er above stored limit",
       {1, 1, h, 0, above(16.00000000001), 0, 1e9, 1e6},
       "Dielectric constant is too high (Er > 16)"},
      {"no lower limits", {1, 1, h, -0.001, -3, -0.1, -1e9, -1e6}, nullptr},
      {"width before frequency",
       {1, 0.01, h, 0, 99, 0, 1e12, 1e6},
       "Width is too small (W/H < .05)"},
      {"H thickness before W thickness",
       {1, 0.1, h, h, 9.8, 0, 1e9, 1e6},
       "Line is too thick (T > H/2)"},
      {"frequency before Er", {1, 1, h, 0, 99, 0, 1e12, 1e6}, "Frequency is too high (F > 70 GHz)"},
  };
  expectChecks(&MSTRIP, cases);
}

TEST(MicrostripChecks, SuccessLeavesThePreviousMessage) {
  double loss = 0, z0 = 0, eeff = 0;
  EXPECT_EQ(MSTRIP(1, 50, 0.025, 0, 9.8, 0, 1e9, 1e6, &loss, &z0, &eeff), 1);
  EXPECT_EQ(MSTRIP(1, 1, 0.025, 0, 9.8, 0, 1e9, 1e6, &loss, &z0, &eeff), 0);
  const char* text = nullptr;
  GETLASTMODELERROR(&text);
  EXPECT_STREQ(text, "Width is too large (W/H > 20)");
}

// Reference values computed separately from the published Hammerstad-Jensen,
// Pucel-Masse-Hartwig and dispersion expressions (an independent transcription
// in double precision, evaluated in the same order). They pin every constant
// and every branch: narrow, middle and wide conductor loss, dispersion with
// the narrow-strip and the wide-strip fit, er below 1 and a zero thickness.
TEST(MicrostripModel, MatchesIndependentlyComputedValues) {
  const std::vector<SpotCase> cases = {
      {{0, 0.1, 0.025, 0.0007, 9.8, 0.001, 10e9, 1.5e6},
       0.28262131177085875,
       99.01299608452109,
       5.756772069246519},
      {{0, 1, 0.025, 0.0007, 9.8, 0.001, 10e9, 1.5e6},
       0.14456158611708084,
       48.38999729373505,
       6.52466196280567},
      {{0, 5, 0.025, 0.0007, 9.8, 0.001, 10e9, 1.5e6},
       0.13304090053137096,
       17.58975074136758,
       7.77009805516674},
      {{1, 1, 0.025, 0.0007, 9.8, 0.001, 20e9, 1.5e6},
       0.23705631500017216,
       52.37718387403453,
       7.525810966683361},
      {{1, 0.3, 0.025, 0.0007, 4.4, 0.02, 30e9, 1.5e6},
       2.213105484973966,
       115.77621189502224,
       3.224858021849739},
      {{1, 12, 0.01, 0.0014, 16, 0.0005, 70e9, 2e6},
       0.7819969375422213,
       7.194540152660865,
       15.894242120552502},
      {{1, 2.5, 0.025, 0.0007, 0.5, 0.001, 10e9, 1.5e6}, 0.027551421850176377, 77.2047808659056, 1},
      {{1, 1.5, 0.03, 0, 2.2, 0.0009, 5e9, 1.5e6},
       0.011445497769959153,
       78.28777929976697,
       1.8325073892498396},
  };
  expectSpotValues(&MSTRIP, cases);
}

// Width ratio of a line of impedance z0 by the Wheeler/Hammerstad synthesis
// formula as textbooks print it (Pozar, Microwave Engineering, eq. 3.197),
// accurate to about 1 % for a thin strip.
double textbookWidthRatio(double z0, double er) {
  const double a = z0 / 60 * std::sqrt((er + 1) / 2) + (er - 1) / (er + 1) * (0.23 + 0.11 / er);
  const double narrow = 8 * std::exp(a) / (std::exp(2 * a) - 2);
  if (narrow < 2) return narrow;
  const double b = 377 * std::numbers::pi / (2 * z0 * std::sqrt(er));
  return 2 / std::numbers::pi *
         (b - 1 - std::log(2 * b - 1) + (er - 1) / (2 * er) * (std::log(b - 1) + 0.39 - 0.61 / er));
}

TEST(MicrostripModel, FiftyOhmLinesAgreeWithTheTextbookWidth) {
  for (const double er : {2.2, 4.4, 9.8}) {
    SCOPED_TRACE(testing::Message() << "er " << er);
    const double u = textbookWidthRatio(50, er);
    const LineResult r = mstrip({0, u, 0.025, 0, er, 0, 0, 1e6});
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.z0, 50, 0.5);
  }
  // Pozar's worked example: 50 ohms on er 2.2 needs W/H = 3.081.
  EXPECT_NEAR(mstrip({0, 3.081, 0.05, 0, 2.2, 0, 0, 1e6}).z0, 50, 0.5);
}

TEST(MicrostripModel, DielectricConstantBelowOneCountsAsAir) {
  const LineInputs air{1, 1.0, 0.025, 0.0007, 1.0, 0.02, 10e9, 1.5e6};
  LineInputs below = air;
  below.er = 0.3;
  LineInputs negative = air;
  negative.er = -4;
  const LineResult reference = mstrip(air);
  const double u1 = pravelt::microstrip::thicknessCorrectedWidthRatio(1.0, 0.0007, 0.025);
  EXPECT_EQ(reference.eeff, 1.0);
  EXPECT_EQ(reference.z0, pravelt::microstrip::airImpedance(u1));
  for (const LineInputs& in : {below, negative}) {
    const LineResult r = mstrip(in);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.eeff, 1.0);
    EXPECT_EQ(r.z0, reference.z0);
    EXPECT_EQ(r.loss, reference.loss);  // conductor loss only
  }
  LineInputs lossless = air;
  lossless.tand = 0;
  EXPECT_EQ(mstrip(lossless).loss, reference.loss);
}

TEST(MicrostripModel, ZeroThicknessHasNoCorrectionAndNoConductorLoss) {
  EXPECT_EQ(pravelt::microstrip::thicknessCorrectedWidthRatio(1.7, 0, 0.025), 1.7);
  EXPECT_EQ(pravelt::microstrip::thicknessCorrectedWidthRatio(1.7, 1e-9, 0.025), 1.7);
  EXPECT_GT(pravelt::microstrip::thicknessCorrectedWidthRatio(1.7, 2e-9, 0.025), 1.7);
  const LineResult r = mstrip({0, 1.7, 0.025, 0, 9.8, 0, 10e9, 1.5e6});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.loss, 0.0);
}

TEST(MicrostripModel, NoLossAtZeroFrequencyOrForAPerfectConductor) {
  // Up to 1e-12 GHz the frequency counts as zero (0.001 Hz itself lands a
  // rounding step above that once converted to gigahertz).
  for (const double f : {0.0, 0.0009}) {
    const LineResult r = mstrip({1, 1, 0.025, 0.0007, 9.8, 0.01, f, 1.5e6});
    const LineResult statics = mstrip({0, 1, 0.025, 0.0007, 9.8, 0.01, f, 1.5e6});
    EXPECT_EQ(r.loss, 0.0) << f;
    // Dispersion at (next to) zero frequency returns the static line.
    EXPECT_NEAR(r.z0, statics.z0, 1e-12 * statics.z0);
    EXPECT_NEAR(r.eeff, statics.eeff, 1e-12 * statics.eeff);
  }
  EXPECT_EQ(mstrip({0, 1, 0.025, 0.0007, 9.8, 0, 10e9, 1e12}).loss, 0.0);
  EXPECT_GT(mstrip({0, 1, 0.025, 0.0007, 9.8, 0, 10e9, below(1e12)}).loss, 0.0);
}

TEST(MicrostripModel, ConductorLossFollowsTheSurfaceResistance) {
  // Rs grows with sqrt(f / sigma) in every width branch.
  for (const double u : {0.1, 1.0, 5.0}) {
    const double base = mstrip({0, u, 0.025, 0.0007, 9.8, 0, 10e9, 1.5e6}).loss;
    EXPECT_NEAR(mstrip({0, u, 0.025, 0.0007, 9.8, 0, 40e9, 1.5e6}).loss, 2 * base, 1e-12 * base);
    EXPECT_NEAR(mstrip({0, u, 0.025, 0.0007, 9.8, 0, 10e9, 6e6}).loss, base / 2, 1e-12 * base);
  }
}

TEST(MicrostripModel, MagnitudesOfThicknessLossTangentAndConductivity) {
  const LineResult positive = mstrip({1, 1, 0.025, 0.0007, 9.8, 0.001, 10e9, 1.5e6});
  const LineResult negative = mstrip({1, 1, 0.025, -0.0007, 9.8, -0.001, 10e9, -1.5e6});
  EXPECT_EQ(negative.code, 0);
  EXPECT_EQ(negative.loss, positive.loss);
  EXPECT_EQ(negative.z0, positive.z0);
  EXPECT_EQ(negative.eeff, positive.eeff);
}

TEST(MicrostripDispersion, RaisesEeffTowardsErAndKeepsTheLoss) {
  double previousEeff = 0;
  for (const double f : {1e9, 10e9, 30e9, 70e9}) {
    LineInputs in = kAlumina;
    in.f = f;
    const LineResult statics = mstrip(in);
    in.flag = 1;
    const LineResult dispersed = mstrip(in);
    EXPECT_EQ(dispersed.loss, statics.loss);
    EXPECT_GT(dispersed.eeff, statics.eeff);
    EXPECT_LT(dispersed.eeff, in.er);
    EXPECT_GT(dispersed.eeff, previousEeff);
    EXPECT_GT(dispersed.z0, statics.z0);
    previousEeff = dispersed.eeff;
  }
  // Any non-zero flag asks for the correction.
  LineInputs in = kAlumina;
  in.flag = 1;
  const LineResult one = mstrip(in);
  in.flag = -7;
  EXPECT_EQ(mstrip(in).eeff, one.eeff);
}

// At er = 1.0001 the static eeff is exactly 1, so the dispersion filling
// factor would be 0 and its impedance correction would divide by zero. The
// correction is skipped there, as it is for any er closer to air.
TEST(MicrostripDispersion, SkippedForAirLikeSubstrateIncludingTheLimit) {
  for (const double er : {1.0, 1.00005, 1.0001}) {
    SCOPED_TRACE(er);
    const LineResult statics = mstrip({0, 1, 0.025, 0.0007, er, 0.001, 30e9, 1.5e6});
    const LineResult dispersed = mstrip({1, 1, 0.025, 0.0007, er, 0.001, 30e9, 1.5e6});
    EXPECT_EQ(dispersed.code, 0) << dispersed.message;
    EXPECT_EQ(dispersed.eeff, 1.0);
    EXPECT_EQ(dispersed.z0, statics.z0);
    EXPECT_EQ(dispersed.loss, statics.loss);
  }
  const LineResult justAbove = mstrip({1, 1, 0.025, 0.0007, above(1.0001), 0.001, 30e9, 1.5e6});
  EXPECT_EQ(justAbove.code, 0) << justAbove.message;
  EXPECT_GT(justAbove.eeff, 1.0);
}

TEST(MicrostripDispersion, UnchangedAtZeroFrequency) {
  const pravelt::microstrip::QuasiStaticLine line{48.39, 6.52};
  const auto same = pravelt::microstrip::dispersionCorrected(1, 0.025, 9.8, 0, line);
  EXPECT_DOUBLE_EQ(same.z0, line.z0);
  EXPECT_DOUBLE_EQ(same.eeff, line.eeff);
}

// Faults during the computation, and non-finite values that slip past the
// comparisons, end in code 2 with the internal-error message, never in a
// success with NaN or infinity in an output.
TEST(MicrostripFaults, EndInTheInternalError) {
  const std::vector<FaultCase> cases = {
      {"zero height", {0, 1, 0, 0, 9.8, 0, 1e9, 1e6}},
      {"NaN width", {0, kNaN, 0.025, 0, 9.8, 0, 1e9, 1e6}},
      {"NaN loss tangent", {0, 1, 0.025, 0.0007, 9.8, kNaN, 10e9, 1.5e6}},
      {"infinite loss tangent", {0, 1, 0.025, 0.0007, 9.8, kInf, 10e9, 1.5e6}},
      {"NaN frequency", {1, 1, 0.025, 0.0007, 9.8, 0.001, kNaN, 1.5e6}},
      {"zero conductivity", {0, 1, 0.025, 0.0007, 9.8, 0, 10e9, 0}},
      {"minus infinite frequency with dispersion", {1, 1, 0.025, 0, 9.8, 0, -kInf, 1.5e6}},
  };
  expectInternalErrors(&MSTRIP, cases, kInternalError);
}

TEST(MicrostripFaults, OutputsWrittenBeforeTheFaultKeepTheirValues) {
  // An infinite height passes the checks; the static line is computed and
  // written, then the dispersion correction divides by zero.
  const LineResult statics = mstrip({0, 1, kInf, 0, 9.8, 0, 10e9, 1.5e6});
  ASSERT_EQ(statics.code, 0);
  const LineResult r = mstrip({1, 1, kInf, 0, 9.8, 0, 10e9, 1.5e6});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.message, kInternalError);
  EXPECT_EQ(r.eeff, statics.eeff);
  EXPECT_EQ(r.z0, statics.z0);
  EXPECT_EQ(r.loss, statics.loss);
}

}  // namespace
