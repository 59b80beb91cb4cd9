/*
 * Checks how floating-point status flags become errors. Arithmetic that faults raises a flag,
 * throwIfProcessorFault turns the flag into a TEvalError, and runAnalysisExport turns faults and
 * refusals into return codes plus a last-error text. FloatingPointGuard gives each scope clear
 * flags and puts the surrounding ones back when it ends. The flags are state shared by the whole
 * thread, so the tests open a guard, or clear the flags by hand, before relying on them.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <limits>
#include <string>

#include "analysis_export.h"
#include "exceptions.h"
#include "fault_guard.h"
#include "pravelt.h"

namespace {

using pravelt::TEvalError;

// Keeps the optimiser from folding the faulting arithmetic at compile time.
double opaque(double value) {
  // The volatile store also keeps a result that nobody uses, so a statement such as opaque(one /
  // zero) really performs its division.
  volatile double v = value;
  return v;
}

// Returns the text of the fault now flagged, or "no fault" when nothing is thrown, so that both
// cases can be compared as strings.
std::string faultText() {
  try {
    pravelt::throwIfProcessorFault();
  } catch (const TEvalError& error) {
    EXPECT_EQ(error.detail, "");
    EXPECT_EQ(error.code, 0);
    return error.why();
  }
  return "no fault";
}

TEST(FaultGuard, NamesTheFaultOfEachArithmeticError) {
  const double zero = opaque(0.0);
  const double one = opaque(1.0);
  const double huge = opaque(1e308);
  {
    // Each case has its own guard, so a flag raised in one block cannot show up in the next.
    pravelt::FloatingPointGuard guard;
    EXPECT_EQ(faultText(), "no fault");
    opaque(one / zero);
    EXPECT_EQ(faultText(), "Processor Error: float divide by zero");
  }
  {
    pravelt::FloatingPointGuard guard;
    opaque(zero / zero);
    EXPECT_EQ(faultText(), "Processor Error: float invalid operation");
  }
  {
    pravelt::FloatingPointGuard guard;
    // The product would be 1e616, far beyond the largest double of about 1.8e308.
    opaque(huge * huge);
    EXPECT_EQ(faultText(), "Processor Error: float overflow");
  }
  {
    // Underflow and inexact results are not faults.
    pravelt::FloatingPointGuard guard;
    opaque(opaque(1e-308) * opaque(1e-308));
    opaque(one / opaque(3.0));
    EXPECT_EQ(faultText(), "no fault");
  }
}

// The kind of fault decides, not the order of raising: overflow comes first here, yet divide by
// zero is reported, and an invalid operation added last is reported ahead of both.
TEST(FaultGuard, FirstReportedFaultWinsWhenSeveralAreRaised) {
  pravelt::FloatingPointGuard guard;
  opaque(opaque(1e308) * opaque(1e308));
  opaque(opaque(1.0) / opaque(0.0));
  EXPECT_EQ(faultText(), "Processor Error: float divide by zero");
  opaque(opaque(0.0) / opaque(0.0));
  EXPECT_EQ(faultText(), "Processor Error: float invalid operation");
}

TEST(FaultGuard, NestedGuardKeepsTheOuterEvidence) {
  pravelt::FloatingPointGuard outer;
  opaque(opaque(1.0) / opaque(0.0));
  {
    pravelt::FloatingPointGuard inner;
    EXPECT_EQ(faultText(), "no fault");  // the nested call starts clean
    opaque(opaque(0.0) / opaque(0.0));
  }
  // Had the inner invalid operation leaked out, it would be reported here, since it ranks above
  // divide by zero.
  EXPECT_EQ(faultText(),
            "Processor Error: float divide by zero");  // and hands back only the outer fault
}

TEST(FaultGuard, HandlesRepeatedFaultsAlike) {
  for (int round = 0; round < 3; ++round) {
    const std::int16_t code = pravelt::runAnalysisExport("internal", [] {
      opaque(opaque(1.0) / opaque(0.0));
      // The body itself claims success; the raised flag overrides that code.
      return std::int16_t{pravelt::kSuccess};
    });
    EXPECT_EQ(code, pravelt::kInternalError);
  }
}

TEST(AnalysisExport, RejectionAndFaultsBecomeCodesAndTexts) {
  const char* text = nullptr;
  // Fetched once and read after each later call, so the text has to change in place behind the
  // same pointer.
  GETLASTMODELERROR(&text);

  EXPECT_EQ(pravelt::runAnalysisExport("internal",
                                       [] {
                                         // rejectIf records the text and passes the condition
                                         // back; the body must still return kRejected itself.
                                         if (pravelt::rejectIf(true, "refused"))
                                           return std::int16_t{pravelt::kRejected};
                                         return std::int16_t{pravelt::kSuccess};
                                       }),
            pravelt::kRejected);
  EXPECT_STREQ(text, "refused");

  // A NaN reaching a check faults there, before it can decide the check.
  EXPECT_EQ(pravelt::runAnalysisExport("internal",
                                       [] {
                                         const double u =
                                             opaque(std::numeric_limits<double>::quiet_NaN());
                                         // Comparing NaN with < yields false, which alone would
                                         // let the value pass as valid, but the comparison also
                                         // raises the invalid flag.
                                         if (pravelt::rejectIf(u < 0.05, "refused"))
                                           return std::int16_t{pravelt::kRejected};
                                         return std::int16_t{pravelt::kSuccess};
                                       }),
            pravelt::kInternalError);
  EXPECT_STREQ(text, "internal");

  // A non-finite output is never reported as success.
  double out = 7.0;
  EXPECT_EQ(pravelt::runAnalysisExport("internal infinite",
                                       [&] {
                                         pravelt::storeOutput(
                                             &out, std::numeric_limits<double>::infinity());
                                         return std::int16_t{pravelt::kSuccess};
                                       }),
            pravelt::kInternalError);
  EXPECT_STREQ(text, "internal infinite");
  // The old value survives, so the infinity is caught before it is written.
  EXPECT_EQ(out, 7.0);

  // Success leaves the text as it was.
  EXPECT_EQ(pravelt::runAnalysisExport("other",
                                       [&] {
                                         pravelt::storeOutput(&out, 1.5);
                                         return std::int16_t{pravelt::kSuccess};
                                       }),
            pravelt::kSuccess);
  EXPECT_EQ(out, 1.5);
  EXPECT_STREQ(text, "internal infinite");
}

TEST(AnalysisExport, LeavesTheCallersFlagsAsTheyWere) {
  std::feclearexcept(FE_ALL_EXCEPT);
  opaque(opaque(1.0) / opaque(0.0));
  pravelt::runAnalysisExport("internal", [] {
    opaque(opaque(0.0) / opaque(0.0));
    return std::int16_t{pravelt::kSuccess};
  });
  // The caller's own divide by zero is still flagged, while the invalid operation raised inside
  // the export has not escaped.
  EXPECT_TRUE(std::fetestexcept(FE_DIVBYZERO));
  EXPECT_FALSE(std::fetestexcept(FE_INVALID));
  // Clears the flag raised on purpose above, so it does not carry over into later tests.
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
