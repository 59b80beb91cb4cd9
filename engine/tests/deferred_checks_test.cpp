// The analysis exports test the fault flags once and rerun step by step only
// when that finds a fault, and microstrip reuses the static line of the last
// call with the same dimensions. These tests compare, bit for bit, what a
// caller of MSTRIP and SSTRIP observes (code, the three outputs, the
// last-error text) with the step-by-step path computing everything, over a
// grid of inputs that crosses every validity limit and includes faulting
// values (NaN, infinities, overflow, division by zero).

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "analysis_export.h"
#include "fault_guard.h"
#include "line_export_call.h"
#include "microstrip.h"
#include "stripline.h"

namespace {

using pravelt::testing::callLine;
using pravelt::testing::kUntouched;
using pravelt::testing::kUntouchedMessage;
using pravelt::testing::LineExport;
using pravelt::testing::LineInputs;
using pravelt::testing::LineResult;

using Analyse = std::int16_t (*)(std::int16_t, double, double, double, double, double, double,
                                 double, const pravelt::LineOutputs&);

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The model's body run with a fault test at every step, as the export ran it
// before the deferred test.
LineResult callStepByStep(Analyse analyse, const char* internalError, const LineInputs& in) {
  LineResult result{-1, kUntouched, kUntouched, kUntouched, ""};
  pravelt::setLastModelError(kUntouchedMessage);
  std::feclearexcept(FE_ALL_EXCEPT);  // the model starts from clear flags
  {
    pravelt::FloatingPointGuard guard;
    auto body = [&] {
      return analyse(in.flag, in.u, in.h, in.t, in.er, in.tand, in.f, in.sigma,
                     {&result.loss, &result.z0, &result.eeff});
    };
    result.code = pravelt::runCheckedStepByStep(internalError, body);
  }
  result.message = pravelt::lastModelErrorText();
  return result;
}

// Values on and around each limit, ordinary values and faulting ones.
std::vector<LineInputs> InputGrid() {
  const std::vector<double> widthRatios{0.04999999999999, 0.05, 0.1, 1, 2.5,  10,  20,
                                        20.000000000001,  25,   -3,  0, kNaN, kInf};
  const std::vector<double> heights{0.0079, 0.05, 1e-300, 1e300};
  const std::vector<double> thicknesses{0, 1e-10, 0.0014, 0.004, 0.03, -0.0014, kNaN};
  const std::vector<double> ers{0.5, 1, 1.0001, 1.0002, 4.3, 9.8, 16, 16.00000000001, 20, -kInf};
  const std::vector<double> freqs{0, 1e-3, 1e9, 2e10, 7e10, 70000000000.01, 8e10, kNaN};
  const std::vector<double> sigmas{1.04e6, 0, 1e12, kInf};
  std::vector<LineInputs> grid;
  for (double u : widthRatios) {
    for (double h : heights) {
      for (double t : thicknesses) {
        for (double er : ers) {
          for (double f : freqs) {
            for (double sigma : sigmas) {
              const auto flag = static_cast<std::int16_t>(grid.size() % 2);
              const double tand =
                  grid.size() % 3 == 0 ? 0.0005 : (grid.size() % 3 == 1 ? 0 : 1e308);
              grid.push_back({flag, u, h, t, er, tand, f, sigma});
            }
          }
        }
      }
    }
  }
  return grid;
}

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void ExpectSame(const LineResult& exported, const LineResult& reference) {
  ASSERT_EQ(exported.code, reference.code);
  ASSERT_TRUE(SameBits(exported.loss, reference.loss)) << exported.loss << " " << reference.loss;
  ASSERT_TRUE(SameBits(exported.z0, reference.z0)) << exported.z0 << " " << reference.z0;
  ASSERT_TRUE(SameBits(exported.eeff, reference.eeff)) << exported.eeff << " " << reference.eeff;
  ASSERT_EQ(exported.message, reference.message);
}

// A call with other dimensions, after which the next call cannot reuse a
// static line.
void CallAnotherLine(LineExport line) {
  callLine(line, {1, 1.2345, 0.031, 0.0007, 3.1, 0.001, 5e9, 1e6});
}

// Each point three ways: the export computing everything, the export again
// (reusing what the first call kept) and the step-by-step path computing
// everything.
void ExpectSameAsStepByStep(LineExport line, Analyse analyse, const char* internalError) {
  int refused = 0, faulted = 0;
  for (const LineInputs& in : InputGrid()) {
    SCOPED_TRACE(testing::Message() << "u=" << in.u << " h=" << in.h << " t=" << in.t
                                    << " er=" << in.er << " f=" << in.f << " sigma=" << in.sigma
                                    << " tand=" << in.tand << " flag=" << in.flag);
    CallAnotherLine(line);
    const LineResult reference = callStepByStep(analyse, internalError, in);
    CallAnotherLine(line);
    // The exports start with the caller's inexact and underflow flags raised.
    std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW);
    const LineResult first = callLine(line, in);
    std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW);
    const LineResult repeated = callLine(line, in);
    ExpectSame(first, reference);
    ExpectSame(repeated, reference);
    if (testing::Test::HasFatalFailure()) return;
    refused += reference.code == 1;
    faulted += reference.code == 2;
  }
  // The grid reaches every kind of outcome.
  EXPECT_GT(refused, 1000);
  EXPECT_GT(faulted, 100);
}

TEST(DeferredChecks, MicrostripMatchesTheStepByStepPathBitForBit) {
  ExpectSameAsStepByStep(&MSTRIP, &pravelt::microstrip::analyse,
                         "Internal microstrip error! Try different parameters");
}

TEST(DeferredChecks, StriplineMatchesTheStepByStepPathBitForBit) {
  ExpectSameAsStepByStep(&SSTRIP, &pravelt::stripline::analyse,
                         "Internal strip line error! Try different parameters");
}

// A static line kept under one rounding mode is not reused under another,
// where the same dimensions round to other bits.
TEST(DeferredChecks, MicrostripRecomputesUnderAnotherRoundingMode) {
  const LineInputs in{1, 1.7, 0.031, 0.0007, 4.4, 0.002, 3e9, 1.5e6};
  const LineResult nearest = callLine(&MSTRIP, in);
  std::fesetround(FE_UPWARD);
  const LineResult upward = callLine(&MSTRIP, in);
  CallAnotherLine(&MSTRIP);
  const LineResult reference = callStepByStep(
      &pravelt::microstrip::analyse, "Internal microstrip error! Try different parameters", in);
  std::fesetround(FE_TONEAREST);
  ExpectSame(upward, reference);
  EXPECT_FALSE(SameBits(upward.z0, nearest.z0) && SameBits(upward.eeff, nearest.eeff));
}

// The caller's status flags come back unchanged, whether the optimistic run
// was kept or rerun, and whether they held a fault flag or not.
TEST(DeferredChecks, CallersFlagsSurviveBothPaths) {
  double loss = 0, z0 = 0, eeff = 0;
  for (const int callers : {0, FE_OVERFLOW, FE_INEXACT | FE_UNDERFLOW, FE_ALL_EXCEPT}) {
    for (const double u : {1.0, kNaN}) {
      std::feclearexcept(FE_ALL_EXCEPT);
      std::feraiseexcept(callers);
      MSTRIP(1, u, 0.05, 0.0014, 4.3, 0.0005, 1e9, 1.04e6, &loss, &z0, &eeff);
      EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), callers) << callers << " u=" << u;
    }
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
