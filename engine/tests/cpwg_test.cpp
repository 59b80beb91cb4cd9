// Grounded coplanar waveguide: CPWG_M.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "coplanar_test_support.h"
#include "pravelt.h"

namespace {

using namespace coplanar_test;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Arrives with code 2, when the arithmetic fails after the checks have passed; the three texts
// below arrive with code 1, when a check refuses the inputs.
const std::string kInternalError = "Internal coplanar error!  Try different parameters";
const char* const kStripTooWide = "Center conductor too large relative to the gap size (W > 100*G)";
const char* const kGapTooLarge = "Gap too large relative to the substrate height";
const char* const kGapTooSmall = "Gap too small relative to the metal thickness";

// With H = 1 inch the strip width W equals u exactly, so each limit can be
// met to the last bit.
CoplanarInputs unitHeight(double u, double g, double t) {
  // The fields not set here keep the defaults of CoplanarInputs, so a limit row varies only the
  // geometry.
  CoplanarInputs in;
  in.u = u;
  in.g = g;
  in.h = 1;
  in.t = t;
  return in;
}

// One call and its expected result; message decides which of the two branches in the loop below
// checks it.
struct LimitRow {
  const char* label;
  CoplanarInputs in;
  const char* message;  // nullptr: the call succeeds
};

TEST(CpwgExport, ChecksPassAtTheirStoredLimits) {
  const double g = 0.01, t = 0.001;
  // The stored limits sit slightly outside the quoted ones, so a dimension exactly at the quoted
  // limit still passes. With g = 0.01 the widest strip is about 1.000000000001 rather than 1, and
  // with H = 1 the largest gap is about 0.20000000000004 rather than 0.2. std::nextafter then
  // gives the closest double beyond each limit, which must already be refused.
  const double maxStrip = 100.0000000001 * g;
  const double maxGap = 1 / 4.999999999999;
  const double maxThickness = g / 4.999999999999;
  // The rows on order break several limits at once, so the message shows which check ran first.
  // Strip 30, gap 0.25 and thickness 1 exceed their limits of 25, 0.2 and 0.05, and the strip is
  // reported; with strip 0.5 and gap 0.5 only the gap and thickness are wrong, and the gap is
  // reported. A height of -0.05 puts the gap limit near -0.01, which even a zero gap exceeds.
  const LimitRow rows[] = {
      {"strip at the stored limit", unitHeight(maxStrip, g, t), nullptr},
      {"strip at the quoted limit 100 G", unitHeight(100 * g, g, t), nullptr},
      {"strip just beyond the stored limit", unitHeight(std::nextafter(maxStrip, 2.0), g, t),
       kStripTooWide},
      {"strip 100.000000001 G", unitHeight(100.000000001 * g, g, t), kStripTooWide},
      {"gap at the stored limit", unitHeight(0.5, maxGap, t), nullptr},
      {"gap at the quoted limit H/5", unitHeight(0.5, 0.2, t), nullptr},
      {"gap just beyond the stored limit", unitHeight(0.5, std::nextafter(maxGap, 1.0), t),
       kGapTooLarge},
      {"gap H/4.9999999", unitHeight(0.5, 1 / 4.9999999, t), kGapTooLarge},
      {"thickness at the stored limit", unitHeight(0.5, g, maxThickness), nullptr},
      {"thickness at the quoted limit G/5", unitHeight(0.5, g, g / 5), nullptr},
      {"thickness just beyond the stored limit",
       unitHeight(0.5, g, std::nextafter(maxThickness, 1.0)), kGapTooSmall},
      {"thickness G/4.9999999", unitHeight(0.5, g, g / 4.9999999), kGapTooSmall},
      {"the strip is checked first", unitHeight(30, 0.25, 1), kStripTooWide},
      {"then the gap", unitHeight(0.5, 0.5, 1), kGapTooLarge},
      {"a negative height fails the gap check", CoplanarInputs{0.25, 0.005, -0.05}, kGapTooLarge},
      {"even with no gap", CoplanarInputs{0.25, 0, -0.05, 0}, kGapTooLarge},
  };
  for (const auto& row : rows) {
    const Outcome out = callCpwg(row.in);
    if (row.message == nullptr) {
      EXPECT_EQ(out.code, 0) << row.label << ": " << out.message;
      EXPECT_EQ(out.loss, 0) << row.label;
    } else {
      EXPECT_EQ(out.code, 1) << row.label;
      EXPECT_EQ(out.message, row.message) << row.label;
      // All three outputs still hold the marker value, so a refusal happens before anything is
      // stored.
      EXPECT_EQ(out.eeff, kUntouched) << row.label;
      EXPECT_EQ(out.z0, kUntouched) << row.label;
      EXPECT_EQ(out.loss, kUntouched) << row.label;
    }
  }
}

TEST(CpwgExport, UsesTheMagnitudesOfWidthGapAndThickness) {
  const Outcome reference = callCpwg({});
  // Stops here on failure, because two failed calls could both leave z0 at kUntouched and compare
  // equal.
  ASSERT_EQ(reference.code, 0);
  CoplanarInputs negative;
  negative.u = -negative.u;
  negative.g = -negative.g;
  negative.t = -negative.t;
  const Outcome out = callCpwg(negative);
  ASSERT_EQ(out.code, 0);
  // Exact equality, with no tolerance: the signs must be dropped without changing a single result.
  EXPECT_EQ(out.z0, reference.z0);
  EXPECT_EQ(out.eeff, reference.eeff);
}

TEST(CpwgExport, ComputesThinConductorsWithAFloorOfOneTenMillionthOfTheHeight) {
  CoplanarInputs atFloor;
  atFloor.t = 1e-7 * atFloor.h;
  const Outcome floor = callCpwg(atFloor);
  ASSERT_EQ(floor.code, 0);
  // No thickness at all and half the floor must both give exactly the result of the floor itself.
  for (double t : {0.0, 0.5e-7 * atFloor.h}) {
    CoplanarInputs in;
    in.t = t;
    const Outcome out = callCpwg(in);
    EXPECT_EQ(out.z0, floor.z0) << t;
    EXPECT_EQ(out.eeff, floor.eeff) << t;
  }
  // Twice the floor must change the impedance, which shows that the equalities above come from the
  // floor and not from thickness being ignored.
  CoplanarInputs thicker;
  thicker.t = 2e-7 * thicker.h;
  EXPECT_LT(callCpwg(thicker).z0, floor.z0);  // a thicker strip adds edge capacitance
}

TEST(CpwgExport, IgnoresLossTangentFrequencyConductivityAndFlag) {
  const Outcome reference = callCpwg({});
  ASSERT_EQ(reference.code, 0);
  EXPECT_EQ(reference.loss, 0);
  struct Row {
    const char* label;
    // Edits a fresh set of default inputs, so each row differs from the reference in one input;
    // the flag rows leave the inputs alone and vary only the flag argument.
    std::function<void(CoplanarInputs&)> change;
    std::int16_t flag;
  };
  const Row rows[] = {
      {"no loss tangent", [](CoplanarInputs& in) { in.tand = 0; }, 1},
      {"large loss tangent", [](CoplanarInputs& in) { in.tand = 0.5; }, 1},
      {"zero frequency", [](CoplanarInputs& in) { in.f = 0; }, 1},
      {"frequency far beyond any quasi-static limit", [](CoplanarInputs& in) { in.f = 1e15; }, 1},
      {"zero conductivity", [](CoplanarInputs& in) { in.sigma = 0; }, 1},
      {"negative conductivity", [](CoplanarInputs& in) { in.sigma = -1; }, 1},
      {"flag 0", [](CoplanarInputs&) {}, 0},
      {"flag -1", [](CoplanarInputs&) {}, -1},
  };
  for (const auto& row : rows) {
    CoplanarInputs in;
    row.change(in);
    const Outcome out = callCpwg(in, row.flag);
    ASSERT_EQ(out.code, 0) << row.label;
    EXPECT_EQ(out.loss, 0) << row.label;
    EXPECT_EQ(out.z0, reference.z0) << row.label;
    EXPECT_EQ(out.eeff, reference.eeff) << row.label;
  }
}

// A zero width exceeds none of the limits, so the call gets past the checks and ends with code 2
// instead of a refusal with code 1.
TEST(CpwgExport, ZeroWidthFailsInTheThicknessCorrection) {
  CoplanarInputs in;
  in.u = 0;
  const Outcome out = callCpwg(in);
  EXPECT_EQ(out.code, 2);
  EXPECT_EQ(out.message, kInternalError);
  EXPECT_EQ(out.eeff, kUntouched);
  EXPECT_EQ(out.z0, kUntouched);
  EXPECT_EQ(out.loss, kUntouched);
}

TEST(CpwgExport, KeepsTheEffectivePermittivityWrittenBeforeAFailure) {
  // A negative dielectric constant gives a negative eeff, which is stored
  // before its square root fails.
  CoplanarInputs in;
  in.er = -10;
  const Outcome out = callCpwg(in);
  EXPECT_EQ(out.code, 2);
  EXPECT_EQ(out.message, kInternalError);
  // Outputs are not rolled back on a fault: eeff holds the new value while z0 and loss, stored
  // later, keep the marker. Callers have to look at the code before using any output.
  EXPECT_LT(out.eeff, 0);
  EXPECT_EQ(out.z0, kUntouched);
  EXPECT_EQ(out.loss, kUntouched);
}

TEST(CpwgExport, NeverSucceedsWithANonFiniteDimensionOrDielectric) {
  struct Field {
    const char* name;
    // A pointer to member lets one loop put each bad value into each field in turn, 15 calls in
    // all.
    double CoplanarInputs::*member;
  };
  const Field fields[] = {{"u", &CoplanarInputs::u},
                          {"g", &CoplanarInputs::g},
                          {"h", &CoplanarInputs::h},
                          {"t", &CoplanarInputs::t},
                          {"er", &CoplanarInputs::er}};
  for (double bad : {kNaN, kInfinity, -kInfinity}) {
    for (const auto& field : fields) {
      CoplanarInputs in;
      in.*field.member = bad;
      // Only success is ruled out; whether a limit check refuses the value or the arithmetic
      // faults on it is left open.
      EXPECT_NE(callCpwg(in).code, 0) << field.name << " = " << bad;
    }
  }
}

}  // namespace
