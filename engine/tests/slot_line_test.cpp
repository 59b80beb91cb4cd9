/*
 * Drives the SLOT export over its accepted windows and their edges, and compares its outputs with
 * the range-selection and fit functions. Most tests build a SlotInputs through with(), let runSlot
 * turn the height in wavelengths into a frequency, and inspect the SlotResult. Outputs start at a
 * sentinel, which shows how far a rejected call got. Code 1 is a refused input with its own
 * message, code 2 an internal error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "pravelt.h"
#include "slot_line.h"

namespace {

using pravelt::kSlotSpeedOfLightInches;
using pravelt::SlotLineRange;

// Must be a finite number, because the tests compare outputs with it for equality and NaN never
// equals itself.
constexpr double kUnwritten = -12345.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct SlotInputs {
  double u = 0.5;
  double h = 0.025;
  double er = 10.0;
  // Optional rather than a special number, because zero and negative frequencies are themselves
  // test inputs. When set, hl is ignored.
  std::optional<double> f;  // when unset, the frequency that gives hl
  double hl = 0.03;         // substrate height in free-space wavelengths
};

struct SlotResult {
  int code;
  std::string message;
  double loss = kUnwritten, z0 = kUnwritten, eeff = kUnwritten, fc = kUnwritten,
         lambdaS = kUnwritten;
};

// Inverts hl = h * f / c. With the default h = 0.025 and hl = 0.03 the frequency is 1.2 times
// kSlotSpeedOfLightInches.
double frequencyFor(double h, double hl) { return hl * kSlotSpeedOfLightInches / h; }

// The last-error text is not reset before the call, so message describes this call only when code
// is non-zero; after a success it may be left from an earlier one.
SlotResult runSlot(const SlotInputs& in) {
  SlotResult r{};
  const double f = in.f.value_or(frequencyFor(in.h, in.hl));
  r.code =
      SLOT(in.u, in.h, 0.001, in.er, 0.001, f, 1e6, &r.loss, &r.z0, &r.eeff, &r.fc, &r.lambdaS);
  const char* text = nullptr;
  GETLASTMODELERROR(&text);
  r.message = text;
  return r;
}

// Leaves h at its default and f unset, so hl alone decides the frequency.
SlotInputs with(double u, double er, double hl) {
  SlotInputs in;
  in.u = u;
  in.er = er;
  in.hl = hl;
  return in;
}

struct CheckCase {
  const char* name;
  SlotInputs in;
  const char* failure;  // nullptr: accepted
  // Read for rejected rows only; its value in accepted rows has no effect.
  bool fcWritten;       // a rejection after the common checks has written fc
};

// SLOT receives u and er directly, so those limits can be hit exactly. The height in wavelengths
// is recovered from a frequency and may be off by a rounding step, so its rows stay slightly to
// one side of each limit.
TEST(SlotLine, EachCheckAtInsideAndOutsideItsLimit) {
  const std::vector<CheckCase> cases = {
      // Common checks, before any output.
      {"er at 20", with(0.5, 20.0, 0.03), nullptr, true},
      {"er above 20", with(0.5, 20.000001, 0.03), "Dielectric constant is too large (Er > 20)",
       false},
      {"er at 2.2", with(0.5, 2.2, 0.03), nullptr, true},
      {"er below 2.2", with(0.5, 2.1999999, 0.03), "Dielectric constant too small (Er < 2.2)",
       false},
      {"G/H at 1", with(1.0, 6.0, 0.03), nullptr, true},
      {"G/H inside the margin", with(1.0000000000005, 6.0, 0.03), nullptr, true},
      {"G/H above 1", with(1.000000001, 6.0, 0.03), "Gap is too large (G/H > 1)", false},
      // High range.
      {"high G/H at 0.02", with(0.02, 10.0, 0.03), nullptr, true},
      {"high G/H below 0.02", with(0.0199999, 10.0, 0.03), "Gap is too small (G/H < 0.02)", true},
      {"high hl just above 0.01", with(0.5, 10.0, 0.0100001), nullptr, true},
      {"high hl below 0.01", with(0.5, 10.0, 0.0099999),
       "Height is too small relative to a wavelength", true},
      // er = 10: the cutoff puts the upper limit at hl = 1/12.
      {"high hl just below cutoff", with(0.5, 10.0, 1.0 / 12 - 1e-7), nullptr, true},
      {"high hl above cutoff", with(0.5, 10.0, 1.0 / 12 + 1e-7),
       "Height is too large relative to a wavelength", true},
      // Middle range.
      {"middle G/H at 0.0015", with(0.0015, 6.0, 0.03), nullptr, true},
      {"middle G/H below 0.0015", with(0.00149999, 6.0, 0.03), "Gap is too small (G/H < 0.0015)",
       true},
      {"middle hl just above 0.006", with(0.5, 6.0, 0.0060001), nullptr, true},
      {"middle hl below 0.006", with(0.5, 6.0, 0.0059999),
       "Height is too small relative to a wavelength", true},
      {"middle hl just below 0.06", with(0.5, 6.0, 0.0599999), nullptr, true},
      {"middle hl above 0.06", with(0.5, 6.0, 0.0600001),
       "Height is too large relative to a wavelength", true},
      // Low range.
      {"low G/H at 0.0015", with(0.0015, 2.5, 0.03), nullptr, true},
      {"low G/H below 0.0015", with(0.00149999, 2.5, 0.03), "Gap is too small (G/H < 0.0015)",
       true},
      {"low hl below 0.006", with(0.5, 2.5, 0.0059999),
       "Height is too small relative to a wavelength", true},
      {"low hl above 0.06", with(0.5, 2.5, 0.0600001),
       "Height is too large relative to a wavelength", true},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SlotResult r = runSlot(c.in);
    if (c.failure == nullptr) {
      EXPECT_EQ(r.code, 0);
      EXPECT_TRUE(std::isfinite(r.z0) && r.z0 > 0);
      continue;
    }
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.message, c.failure);
    EXPECT_EQ(r.z0, kUnwritten);
    EXPECT_EQ(r.eeff, kUnwritten);
    EXPECT_EQ(r.lambdaS, kUnwritten);
    if (c.fcWritten) {
      // For er = 10 and h = 0.025 the divisor is 4 * 0.025 * 3 = 0.3. At that frequency the height
      // is 0.025 / 0.3 = 1/12 wavelength, the upper limit used in the high-range rows.
      EXPECT_DOUBLE_EQ(r.fc, kSlotSpeedOfLightInches / (4 * c.in.h * std::sqrt(c.in.er - 1)));
      EXPECT_EQ(r.loss, 0.0);
    } else {
      EXPECT_EQ(r.fc, kUnwritten);
      EXPECT_EQ(r.loss, kUnwritten);
    }
  }
}

// Each boundary belongs to the range above it: nextafter gives the largest double below 3.8 or
// 9.8, which must still select the lower range.
TEST(SlotLine, DielectricConstantChoosesTheRange) {
  EXPECT_EQ(pravelt::slotLineRange(2.2), SlotLineRange::Low);
  EXPECT_EQ(pravelt::slotLineRange(std::nextafter(3.8, 0.0)), SlotLineRange::Low);
  EXPECT_EQ(pravelt::slotLineRange(3.8), SlotLineRange::Middle);
  EXPECT_EQ(pravelt::slotLineRange(std::nextafter(9.8, 0.0)), SlotLineRange::Middle);
  EXPECT_EQ(pravelt::slotLineRange(9.8), SlotLineRange::High);

  // Through the export: the chosen range's expressions give the outputs.
  struct Case {
    double er;
    pravelt::SlotLineFit (*fit)(double, double, double);
  };
  for (const Case& c :
       {Case{3.79, pravelt::slotLineLowRangeFit}, Case{3.8, pravelt::slotLineMiddleRangeFit},
        Case{9.79, pravelt::slotLineMiddleRangeFit}, Case{9.8, pravelt::slotLineHighRangeFit}}) {
    SCOPED_TRACE(c.er);
    const SlotInputs in = with(0.3, c.er, 0.03);
    const SlotResult r = runSlot(in);
    ASSERT_EQ(r.code, 0);
    // Recomputed from the frequency instead of taken from in.hl, since the round trip can change
    // the last bit and the comparisons below are exact.
    const double hl = in.h / (kSlotSpeedOfLightInches / frequencyFor(in.h, in.hl));
    const pravelt::SlotLineFit expected = c.fit(in.u, c.er, hl);
    EXPECT_EQ(r.z0, expected.z0);
    // The fit's p is the ratio of slot to free-space wavelength, so p = 0.5 would give eeff = 4.
    EXPECT_EQ(r.eeff, 1 / (expected.p * expected.p));
  }
  // G/H = 0.01 lies inside the lower ranges' window only.
  EXPECT_EQ(runSlot(with(0.01, std::nextafter(9.8, 0.0), 0.03)).code, 0);
  EXPECT_EQ(runSlot(with(0.01, 9.8, 0.03)).message, "Gap is too small (G/H < 0.02)");
}

// Raised to a tenth of a hertz, the height is only about 2e-13 wavelength, so these inputs must
// end in the height check with code 1 and not in an internal error.
TEST(SlotLine, FrequencyBelowATenthOfAHertzIsComputedAsATenth) {
  for (double f : {0.0, 0.05, -0.05, -0.0}) {
    SCOPED_TRACE(f);
    SlotInputs in = with(0.5, 6.0, 0.0);
    in.f = f;
    const SlotResult r = runSlot(in);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.message, "Height is too small relative to a wavelength");
  }
  // A negative frequency is taken by its magnitude.
  SlotInputs positive = with(0.5, 6.0, 0.03);
  SlotInputs negative = positive;
  // Both calls use the same magnitude bit for bit, which allows the exact comparison of z0.
  negative.f = -frequencyFor(positive.h, positive.hl);
  EXPECT_EQ(runSlot(positive).z0, runSlot(negative).z0);
}

TEST(SlotLine, WavelengthRatioGivesBothEeffAndLambdaSOverTheRanges) {
  for (double er : {2.2, 2.5, 3.0, 3.8, 6.0, 9.79, 9.8, 12.9, 20.0}) {
    // Mirrors the 9.8 boundary of slotLineRange, because the high range has larger lower limits
    // for both gap and height.
    const bool high = er >= 9.8;
    for (double u : {high ? 0.02 : 0.0015, 0.05, 0.199, 0.2, 0.5, 1.0}) {
      // The largest height, 0.055, must stay below cutoff for every high-range er. The tightest is
      // er = 20, where cutoff lies at 1 / (4 * sqrt(19)), about 0.0574.
      for (double hl : {high ? 0.0101 : 0.0061, 0.02, 0.04, 0.055}) {
        SCOPED_TRACE(testing::Message() << "er " << er << " u " << u << " hl " << hl);
        const SlotInputs in = with(u, er, hl);
        const SlotResult r = runSlot(in);
        // ASSERT leaves the whole test at the first rejected line, so later combinations are not
        // run.
        ASSERT_EQ(r.code, 0) << r.message;
        const double lambda0 = kSlotSpeedOfLightInches / frequencyFor(in.h, hl);
        const double ratio = r.lambdaS / lambda0;
        // Since eeff is 1 / ratio^2, the product must be 1; the tolerance only absorbs rounding in
        // the divisions.
        EXPECT_NEAR(r.eeff * ratio * ratio, 1.0, 1e-14);
        EXPECT_EQ(r.loss, 0.0);
      }
    }
  }
}

TEST(SlotLine, TypicalLinesArePhysical) {
  // Inside the fits' comfortable middle a slot wave is slower than light and
  // faster than a wave in the bulk substrate, and the impedance lies in the
  // usual slot-line span; the corners of the fitted windows stray beyond.
  for (double er : {2.5, 3.5, 6.0, 9.8, 12.9}) {
    for (double u : {0.1, 0.3, 0.6}) {
      for (double hl : {0.02, 0.035}) {
        SCOPED_TRACE(testing::Message() << "er " << er << " u " << u << " hl " << hl);
        const SlotResult r = runSlot(with(u, er, hl));
        ASSERT_EQ(r.code, 0) << r.message;
        // In terms of wavelength, for er = 6 these two bounds place lambdaS between about 0.41 and
        // 1 times the free-space wavelength.
        EXPECT_GT(r.eeff, 1.0);
        EXPECT_LT(r.eeff, er);
        EXPECT_GT(r.z0, 50.0);
        EXPECT_LT(r.z0, 300.0);
      }
    }
  }
}

// Each row spoils one input of an otherwise accepted line. The frequency is computed once from the
// good height, so the zero and NaN heights do not disturb it.
TEST(SlotLine, NonFiniteOrFaultingInputsNeverSucceed) {
  const SlotInputs base = with(0.5, 6.0, 0.03);
  const double f = frequencyFor(base.h, base.hl);
  struct Case {
    const char* name;
    double u, h, er, f;
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case& c :
       {Case{"u NaN", kNaN, base.h, base.er, f}, Case{"h NaN", base.u, kNaN, base.er, f},
        Case{"er NaN", base.u, base.h, kNaN, f}, Case{"f NaN", base.u, base.h, base.er, kNaN},
        Case{"f infinite", base.u, base.h, base.er, inf},
        Case{"h zero", base.u, 0.0, base.er, f}}) {
    SCOPED_TRACE(c.name);
    double loss = 0, z0 = 0, eeff = 0, fc = 0, lambdaS = 0;
    const int code = SLOT(c.u, c.h, 0.0, c.er, 0.0, c.f, 0.0, &loss, &z0, &eeff, &fc, &lambdaS);
    // Either failure code will do, since a bad value may trip a range check or slip past the
    // comparisons and fault later. The message is fixed only for code 2.
    EXPECT_NE(code, 0);
    if (code == 2) {
      const char* text = nullptr;
      GETLASTMODELERROR(&text);
      EXPECT_STREQ(text, "Internal slot line error! Try different parameters");
    }
  }
}

}  // namespace
