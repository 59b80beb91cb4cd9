/*
 * Checks that the checked math functions turn a library error into a TEvalError carrying the
 * function's name and an error kind, and otherwise return what the standard library returns. The
 * calls must also leave no trace in the caller's state: errno keeps its value, and floating-point
 * flags already raised stay raised. The last test compares log and sqrt with the library bit by
 * bit at the edges of their ranges.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "checked_math.h"
#include "exceptions.h"

namespace {

namespace checked = pravelt::checked;

// In the rows below kind 1 goes with an argument outside the domain, 2 with a pole such as log(0),
// 3 with overflow and 4 with underflow.
struct MathErrorCase {
  const char* label;
  std::function<double()> call;
  const char* name;
  int kind;
};

TEST(CheckedMath, ReportsLibraryErrorsWithNameAndKind) {
  const MathErrorCase rows[] = {
      {"log of negative", [] { return checked::log(-1.0); }, "log", 1},
      {"log of zero", [] { return checked::log(0.0); }, "log", 2},
      {"sqrt of negative", [] { return checked::sqrt(-4.0); }, "sqrt", 1},
      {"exp overflow", [] { return checked::exp(1000.0); }, "exp", 3},
      {"exp underflow", [] { return checked::exp(-1000.0); }, "exp", 4},
      {"pow of negative base", [] { return checked::pow(-2.0, 0.5); }, "pow", 1},
      {"pow of zero to negative", [] { return checked::pow(0.0, -1.0); }, "pow", 2},
      {"pow overflow", [] { return checked::pow(10.0, 400.0); }, "pow", 3},
      {"cosh overflow", [] { return checked::cosh(1000.0); }, "cosh", 3},
      {"asin outside [-1, 1]", [] { return checked::asin(2.0); }, "asin", 1},
  };
  for (const auto& row : rows) {
    try {
      row.call();
      ADD_FAILURE() << row.label << ": no error";
    } catch (const pravelt::TEvalError& error) {
      EXPECT_EQ(error.detail, row.name) << row.label;
      EXPECT_EQ(error.code, row.kind) << row.label;
      // Searching backwards from position 0 can match only at the start of the text, so this tests
      // the prefix and leaves the wording after the function's name open.
      EXPECT_EQ(error.why().rfind(std::string("Eval: math library fn \"") + row.name + "\" ", 0),
                0u)
          << row.label << ": " << error.why();
    }
  }
}

TEST(CheckedMath, ValidArgumentsGiveTheStandardResult) {
  EXPECT_DOUBLE_EQ(checked::log(1.0), 0.0);
  EXPECT_DOUBLE_EQ(checked::sqrt(2.25), 1.5);
  EXPECT_DOUBLE_EQ(checked::pow(2.0, 10.0), 1024.0);
  EXPECT_DOUBLE_EQ(checked::cosh(0.0), 1.0);
  EXPECT_DOUBLE_EQ(checked::exp(0.0), 1.0);
}

TEST(CheckedMath, KeepsTheCallersErrnoAndPendingFaults) {
  std::feclearexcept(FE_ALL_EXCEPT);
  // Stands for a fault the caller has raised but not yet looked at; the refused calls below must
  // neither clear it nor leave their own error in errno.
  std::feraiseexcept(FE_OVERFLOW);
  errno = 0;
  EXPECT_THROW(checked::log(-1.0), pravelt::TEvalError);
  EXPECT_THROW(checked::log(0.0), pravelt::TEvalError);
  EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
  EXPECT_EQ(errno, 0);
  std::feclearexcept(FE_ALL_EXCEPT);
  checked::sqrt(2.0);
  // About 1e-304, still above the smallest normal double of 2.2e-308, whereas exp(-1000) in the
  // table above is too small to represent.
  checked::exp(-700.0);  // a tiny but representable result is no error
  EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW));
}

// log and sqrt take a shortcut for the arguments the library cannot refuse;
// at every edge (signed zeros, the smallest denormal, infinities, NaN) the
// result, the error and errno are those of the library call.
TEST(CheckedMath, LogAndSqrtAgreeWithTheLibraryAtTheEdges) {
  const double arguments[] = {-0.0,
                              0.0,
                              5e-324,
                              1.0,
                              1e308,
                              -1.0,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
  const struct {
    const char* name;
    double (*checked)(double);
    double (*library)(double);
  } functions[] = {{"log", &checked::log, [](double x) { return std::log(x); }},
                   {"sqrt", &checked::sqrt, [](double x) { return std::sqrt(x); }}};
  for (const auto& function : functions) {
    for (const double x : arguments) {
      SCOPED_TRACE(testing::Message() << function.name << "(" << x << ")");
      errno = 0;
      const double expected = function.library(x);
      const bool refused = errno != 0;
      // The library call has just shown, from a zeroed errno, whether it refuses x. This arbitrary
      // value then reveals whether the checked call sets or clears errno.
      errno = 1234;
      try {
        const double result = function.checked(x);
        EXPECT_FALSE(refused);
        // Comparing bits tells -0.0 from 0.0, which == does not, and lets a NaN result match the
        // same NaN.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(result), std::bit_cast<std::uint64_t>(expected));
      } catch (const pravelt::TEvalError&) {
        EXPECT_TRUE(refused);
      }
      EXPECT_EQ(errno, 1234);
    }
  }
}

}  // namespace
