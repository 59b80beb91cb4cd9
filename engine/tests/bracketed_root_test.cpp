/*
 * Runs findBracketedRoot on synthetic residuals and checks its results, its failures and how often
 * it evaluates. RecordingProblem wraps a lambda and logs the arguments, and runFinder turns the
 * finder's return or exception into an Outcome that tables can compare. The sequence of
 * evaluations matters as much as the root: a real synthesis problem writes loss and dielectric
 * constant on each evaluation, so the last one has to be at the value returned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "bracketed_root.h"
#include "exceptions.h"
#include "fault_guard.h"

namespace {

using pravelt::findBracketedRoot;

// A synthetic problem that records the argument of every evaluation.
class RecordingProblem : public pravelt::KSynthesize {
 public:
  explicit RecordingProblem(std::function<double(double)> residual)
      : residual_(std::move(residual)) {}

  // The argument is logged before the residual runs, so an evaluation that throws is counted too.
  double evaluate(double x) override {
    calls.push_back(x);
    return residual_(x);
  }

  std::vector<double> calls;

 private:
  std::function<double(double)> residual_;
};

enum class Outcome { Root, Positive, Negative, NoConvergence };

// Writes *root only when the finder returns; after an exception the caller's starting value is
// still there. The message is checked here as well, because the Outcome alone would not carry it.
Outcome runFinder(RecordingProblem& problem, double x1, double x2, double tol, double* root) {
  try {
    *root = findBracketedRoot(problem, x1, x2, tol);
    return Outcome::Root;
  } catch (const pravelt::KRMBB_PException& e) {
    EXPECT_EQ(e.why(), "");
    return Outcome::Positive;
  } catch (const pravelt::KRMBB_NException& e) {
    EXPECT_EQ(e.why(), "");
    return Outcome::Negative;
  } catch (const pravelt::xmsg& e) {
    EXPECT_EQ(e.why(), "Synthesis failed to converge");
    return Outcome::NoConvergence;
  }
}

// The edge cases place a zero 50 tolerances (5e-7) or 150 tolerances (1.5e-6) beyond an end; the
// first is accepted as that end, the second refused.
constexpr double kTol = 1e-8;

struct SequenceCase {
  const char* name;
  std::function<double(double)> residual;
  double x1, x2, tol;
  Outcome outcome;
  std::vector<double> calls;  // the exact arguments of every evaluation
};

TEST(BracketedRoot, EvaluationSequencesOfTheEdgeCases) {
  // x1 = 1, x2 = 2: the end test steps h = 0.01 * 3 = 0.03 inside each end.
  const double h = 0.03;
  // Both ends are evaluated first, x1 before x2, even if x1 is already a zero, and an accepted end
  // is evaluated again last. For the zero 50 tol below x1, the residuals 5e-7 at 1 and 0.0300005
  // at 1.03 give a slope of 1 and a line zero at 1 - 5e-7, near enough to take x1 without trying
  // x2.
  const std::vector<SequenceCase> cases = {
      {"zero at x1", [](double x) { return x - 1; }, 1, 3, kTol, Outcome::Root, {1, 3, 1}},
      {"zero at x2", [](double x) { return x - 3; }, 1, 3, kTol, Outcome::Root, {1, 3, 3}},
      {"positive at both ends, x2 below x1",
       [](double x) { return x + 10; },
       3,
       1,
       kTol,
       Outcome::Positive,
       {3, 1}},
      {"negative at both ends, x2 equal to x1",
       [](double x) { return x - 10; },
       3,
       3,
       kTol,
       Outcome::Negative,
       {3, 3}},
      {"line zero 50 tol below x1 accepts x1",
       [](double x) { return x - (1 - 50 * kTol); },
       1,
       2,
       kTol,
       Outcome::Root,
       {1, 2, 1 + h, 1}},
      {"line zero 50 tol above x2 accepts x2",
       [](double x) { return x - (2 + 50 * kTol); },
       1,
       2,
       kTol,
       Outcome::Root,
       {1, 2, 1 + h, 2 - h, 2}},
      {"line zero 150 tol below x1 is too far",
       [](double x) { return x - (1 - 150 * kTol); },
       1,
       2,
       kTol,
       Outcome::Positive,
       {1, 2, 1 + h, 2 - h}},
      {"flat residual accepts no end",
       [](double) { return -5.0; },
       1,
       2,
       kTol,
       Outcome::Negative,
       {1, 2, 1 + h, 2 - h}},
      // Flat near x1 (the lower end is refused), linear near x2 with its
      // zero 50 tol beyond: the upper end is tested next and accepted.
      {"flat at x1, x2 accepted",
       [](double x) { return x < 1.5 ? 1.0 : (2 + 50 * kTol) - x; },
       1,
       2,
       kTol,
       Outcome::Root,
       {1, 2, 1 + h, 2 - h, 2}},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingProblem problem(c.residual);
    // NaN equals nothing, so the comparison with the last argument below can pass only after the
    // finder has supplied a root.
    double root = std::nan("");
    EXPECT_EQ(runFinder(problem, c.x1, c.x2, c.tol, &root), c.outcome);
    EXPECT_EQ(problem.calls, c.calls);
    if (c.outcome == Outcome::Root) {
      EXPECT_EQ(root, problem.calls.back());
    }
  }
}

// The 102 evaluations are the two ends plus one for each of 100 iterations. The residual jumps
// from -1 to 1 at 0.3 without touching zero, so neither way of finishing early is open.
TEST(BracketedRoot, GivesUpAfter100IterationsWith102Evaluations) {
  // A residual that is never zero, and a tolerance no interval can meet.
  RecordingProblem problem([](double x) { return x < 0.3 ? -1.0 : 1.0; });
  double root = 0;
  EXPECT_EQ(runFinder(problem, 0, 1, -1.0, &root), Outcome::NoConvergence);
  EXPECT_EQ(problem.calls.size(), 102u);
}

TEST(BracketedRoot, ConvergesToTheZeroAndEndsEvaluatingIt) {
  struct Case {
    const char* name;
    std::function<double(double)> residual;
    double x1, x2, tol, zero;
  };
  // The ends of each row have residuals of opposite sign, for example 2.95 and -17 in the linear
  // one, so the end test for equal signs plays no part. The impedance-like zero solves 50 = 60
  // ln(1 + 4/x), which gives x near 3.07.
  const std::vector<Case> cases = {
      {"linear", [](double x) { return 3 - x; }, 0.05, 20, 1e-8, 3},
      {"cubic", [](double x) { return x * x * x - 2; }, 0.1, 10, 1e-8, std::cbrt(2.0)},
      // An impedance-like residual: target minus a falling logarithm.
      {"impedance-like", [](double x) { return 50 - 60 * std::log(1 + 4 / x); }, 0.05, 20, 1e-8,
       4 / (std::exp(50.0 / 60.0) - 1)},
      {"tiny gap in inches", [](double x) { return 1e-3 - x * x; }, 1e-6, 0.05, 1e-10,
       std::sqrt(1e-3)},
      {"steep near the end", [](double x) { return std::exp(-40 * x) - 1e-10; }, 0.0, 1.0, 1e-8,
       std::log(1e10) / 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingProblem problem(c.residual);
    double root = 0;
    ASSERT_EQ(runFinder(problem, c.x1, c.x2, c.tol, &root), Outcome::Root);
    EXPECT_NEAR(root, c.zero, 2 * c.tol);
    EXPECT_EQ(root, problem.calls.back());
    // One more than the 102 evaluations of a run that gives up, which leaves room for a closing
    // evaluation at the root.
    EXPECT_LE(problem.calls.size(), 103u);
  }
}

// The residuals at the ends are -0.7 and 0.3, so the fourth evaluation falls inside the iteration.
// The count of 4 shows that nothing is evaluated after the exception.
TEST(BracketedRoot, LetsTheProblemsExceptionsPass) {
  int count = 0;
  RecordingProblem problem([&count](double x) {
    if (++count == 4) throw pravelt::KRangeException();
    return x - 0.7;
  });
  EXPECT_THROW(findBracketedRoot(problem, 0, 1, kTol), pravelt::KRangeException);
  EXPECT_EQ(problem.calls.size(), 4u);
}

TEST(BracketedRoot, FaultsInItsOwnArithmeticNameTheFirstFault) {
  struct Case {
    const char* name;
    std::function<double(double)> residual;
    double x1, x2;
    const char* text;
    std::size_t evaluations;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double denormal = std::numeric_limits<double>::denorm_min();
  // In the last row the counter returns 1, 2 and 3, so the slope's numerator is not zero; a
  // constant residual would give 0/0, an invalid operation instead of a division by zero. The step
  // 0.01 times the smallest denormal rounds to zero without a fault of its own.
  const std::vector<Case> cases = {
      // A NaN residual cannot be compared with zero.
      {"NaN residual", [](double) { return std::nan(""); }, 1, 2,
       "Processor Error: float invalid operation", 2},
      // Infinite residuals of one sign: the end test's slope is inf - inf.
      {"infinite residual", [inf](double) { return inf; }, 1, 2,
       "Processor Error: float invalid operation", 3},
      // The end-test step underflows to zero and the slope divides by it.
      {"vanishing end-test step", [n = 0.0](double) mutable { return n += 1; }, 0, denormal,
       "Processor Error: float divide by zero", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pravelt::FloatingPointGuard guard;
    RecordingProblem problem(c.residual);
    try {
      findBracketedRoot(problem, c.x1, c.x2, kTol);
      ADD_FAILURE() << "no fault";
    } catch (const pravelt::TEvalError& e) {
      EXPECT_EQ(e.why(), c.text);
    }
    EXPECT_EQ(problem.calls.size(), c.evaluations);
  }
}

// Only a second argument above zero gives a positive result. Zero of either sign counts as
// negative, unlike std::copysign, which would return 3 for (3, 0.0).
TEST(BracketedRoot, TransferSignTakesTheSignOfItsSecondArgument) {
  EXPECT_EQ(pravelt::transferSign(3, 2), 3);
  EXPECT_EQ(pravelt::transferSign(-3, 2), 3);
  EXPECT_EQ(pravelt::transferSign(3, -2), -3);
  EXPECT_EQ(pravelt::transferSign(-3, -2), -3);
  EXPECT_EQ(pravelt::transferSign(3, 0.0), -3);
  EXPECT_EQ(pravelt::transferSign(3, -0.0), -3);
}

}  // namespace
