// Tolerance corners and Monte Carlo samples of solved line sections.
#include <gtest/gtest.h>

#include "calculator/boards/dimension_access.h"
#include "calculator/boards/percentile.h"
#include "calculator/boards/section_tolerance.h"

namespace linecalc {
namespace {

SectionTolerance Microstrip(std::vector<ToleranceRange> ranges, unsigned threads) {
  SectionTolerance study;
  study.kind = fields::SectionKind::Microstrip;
  study.nominal.width = 300e-6;
  study.nominal.height = 160e-6;
  study.nominal.thickness = 35e-6;
  study.nominal.er = 4.3;
  study.ranges = std::move(ranges);
  study.options.accuracy = fields::Accuracy::Fast;
  study.threads = threads;
  return study;
}

TEST(DimensionAccess, ReachesPlainAndOptionalMembers) {
  fields::LineDimensions dimensions;
  EXPECT_TRUE(SetDimension(dimensions, "width", 1e-4));
  EXPECT_TRUE(SetDimension(dimensions, "height_above", 2e-4));
  EXPECT_FALSE(SetDimension(dimensions, "colour", 1));
  EXPECT_EQ(dimensions.width, 1e-4);
  EXPECT_EQ(dimensions.heightAbove, 2e-4);
  EXPECT_EQ(DimensionValue(dimensions, "height_above"), 2e-4);
  EXPECT_FALSE(DimensionValue(dimensions, "top_width"));
  EXPECT_TRUE(IsLengthDimension("top_width"));
  EXPECT_FALSE(IsLengthDimension("er"));
  EXPECT_FALSE(IsLengthDimension("etch_factor"));
}

TEST(SectionTolerance, CornersBracketTheNominalImpedanceTheWayPhysicsSays) {
  // Wider strip and higher er lower Z0: corner 0 (narrow, low er) is the
  // highest, corner 3 (wide, high er) the lowest.
  const SectionTolerance study = Microstrip({{"width", 300e-6, 30e-6}, {"er", 4.3, 0.2}}, 2);
  const std::vector<double> corners = CornerImpedances(study);
  ASSERT_EQ(corners.size(), 4U);
  const double nominal = StudiedImpedance(study.kind, study.nominal, study.options);
  const ValueSpan span = SpanOf(corners);
  EXPECT_EQ(span.max, corners[0]);
  EXPECT_EQ(span.min, corners[3]);
  EXPECT_LT(span.min, nominal);
  EXPECT_GT(span.max, nominal);
  EXPECT_GT(corners[0], corners[1]);
  EXPECT_GT(corners[0], corners[2]);
}

TEST(SectionTolerance, SamplesDoNotDependOnThreadsOrParts) {
  const std::vector<ToleranceRange> ranges{{"width", 300e-6, 30e-6}, {"height", 160e-6, 8e-6}};
  const std::vector<double> whole =
      SampleImpedances(Microstrip(ranges, 1), 9, SampleDistribution::Normal, {0, 12});
  const std::vector<double> threaded =
      SampleImpedances(Microstrip(ranges, 2), 9, SampleDistribution::Normal, {0, 12});
  EXPECT_EQ(threaded, whole);
  std::vector<double> joined =
      SampleImpedances(Microstrip(ranges, 2), 9, SampleDistribution::Normal, {0, 5});
  const std::vector<double> rest =
      SampleImpedances(Microstrip(ranges, 2), 9, SampleDistribution::Normal, {5, 12});
  joined.insert(joined.end(), rest.begin(), rest.end());
  EXPECT_EQ(joined, whole);
  // Every sample lies within the corners.
  const ValueSpan corners = SpanOf(CornerImpedances(Microstrip(ranges, 2)));
  EXPECT_GE(Percentile(whole, 0), corners.min);
  EXPECT_LE(Percentile(whole, 100), corners.max);
}

TEST(SectionTolerance, PairsStudyTheDifferentialImpedance) {
  SectionTolerance study = Microstrip({{"spacing", 200e-6, 20e-6}}, 2);
  study.kind = fields::SectionKind::DiffMicrostrip;
  study.nominal.spacing = 200e-6;
  const std::vector<double> corners = CornerImpedances(study);
  // Closer strips couple more: a lower Zdiff at the low end.
  EXPECT_LT(corners[0], corners[1]);
  EXPECT_GT(corners[0], 50.0);
}

}  // namespace
}  // namespace linecalc
