// Synthesis on the field solver: what the result holds, the progress and
// cancel flag passed through to the solves, and the arguments it refuses.
// The command-line tests cover the round trips of every line type and the
// targets out of reach.
#include "fields/section_synthesis.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

namespace fields {
namespace {

LineDimensions Microstrip() {
  return LineDimensions{.width = 0.2e-3, .height = 0.2e-3, .thickness = 35e-6, .er = 4.3};
}

SynthesisOptions Fast() {
  SynthesisOptions options;
  options.solve.accuracy = Accuracy::Fast;
  return options;
}

TEST(SectionSynthesis, ResultHoldsTheFoundDimensionAndItsSolve) {
  const LineDimensions start = Microstrip();
  const SynthesisResult result =
      SynthesizeSection(SectionKind::Microstrip, start, SolvedDimension::Width, 50, Fast());
  EXPECT_EQ(result.dimensions.width, result.value);
  EXPECT_EQ(result.dimensions.height, start.height);
  EXPECT_EQ(result.impedance, result.solution.z0);
  EXPECT_LE(result.residual, result.solution.error);
  EXPECT_NEAR(result.impedance, 50, 50 * result.solution.error);
  EXPECT_GE(result.solves, 2);
  // The same dimensions solved again give the same impedance.
  const Solution again =
      Solve(BuildSection(SectionKind::Microstrip, result.dimensions), Fast().solve);
  EXPECT_DOUBLE_EQ(again.z0, result.impedance);
}

TEST(SectionSynthesis, ProgressRisesToOneAcrossTheSolves) {
  std::vector<double> reports;
  SynthesisOptions options = Fast();
  options.solve.progress = [&reports](double fraction) { reports.push_back(fraction); };
  SynthesizeSection(SectionKind::Microstrip, Microstrip(), SolvedDimension::Width, 50, options);
  ASSERT_GE(reports.size(), 2u);
  for (std::size_t index = 1; index < reports.size(); ++index) {
    EXPECT_GE(reports[index], reports[index - 1]);
  }
  EXPECT_GE(reports.front(), 0.0);
  EXPECT_EQ(reports.back(), 1.0);
}

TEST(SectionSynthesis, CancelFlagEndsTheSearch) {
  std::atomic<bool> cancel{false};
  SynthesisOptions options = Fast();
  options.solve.cancel = &cancel;
  // Raised from the progress report of the first solve.
  options.solve.progress = [&cancel](double) { cancel = true; };
  EXPECT_THROW(
      SynthesizeSection(SectionKind::Microstrip, Microstrip(), SolvedDimension::Width, 50, options),
      SolveCancelled);
}

struct BadArguments {
  SectionKind kind;
  SolvedDimension dimension;
  double target;
  double startWidth;
};

class RefusedArguments : public testing::TestWithParam<BadArguments> {};

TEST_P(RefusedArguments, ThrowBeforeAnySolve) {
  LineDimensions start = Microstrip();
  start.width = GetParam().startWidth;
  SynthesisOptions options = Fast();
  int solves = 0;
  options.solve.progress = [&solves](double) { ++solves; };
  EXPECT_THROW(
      SynthesizeSection(GetParam().kind, start, GetParam().dimension, GetParam().target, options),
      std::invalid_argument);
  EXPECT_EQ(solves, 0);
}

INSTANTIATE_TEST_SUITE_P(
    SectionSynthesis, RefusedArguments,
    testing::Values(BadArguments{SectionKind::Microstrip, SolvedDimension::Gap, 50, 1e-4},
                    BadArguments{SectionKind::Stripline, SolvedDimension::Spacing, 50, 1e-4},
                    BadArguments{SectionKind::Microstrip, SolvedDimension::Width, 0, 1e-4},
                    BadArguments{SectionKind::Microstrip, SolvedDimension::Width, -50, 1e-4},
                    BadArguments{SectionKind::Microstrip, SolvedDimension::Width, NAN, 1e-4},
                    BadArguments{SectionKind::Microstrip, SolvedDimension::Width, INFINITY, 1e-4},
                    BadArguments{SectionKind::Microstrip, SolvedDimension::Width, 50, 0},
                    BadArguments{SectionKind::Microstrip, SolvedDimension::Width, 50, NAN}));

TEST(SectionSynthesis, KindsAndTheirDimensions) {
  EXPECT_TRUE(HasDimension(SectionKind::Cpw, SolvedDimension::Gap));
  EXPECT_TRUE(HasDimension(SectionKind::DiffStripline, SolvedDimension::Spacing));
  EXPECT_FALSE(HasDimension(SectionKind::DiffStripline, SolvedDimension::Gap));
  EXPECT_TRUE(IsPair(SectionKind::DiffCoatedMicrostrip));
  EXPECT_FALSE(IsPair(SectionKind::CoatedMicrostrip));
}

}  // namespace
}  // namespace fields
