// The building blocks of tolerance studies: corners, keyed random draws,
// percentiles, parts of a run and the ordered threads.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "calculator/boards/ordered_threads.h"
#include "calculator/boards/percentile.h"
#include "calculator/boards/shard.h"
#include "calculator/boards/tolerance.h"

namespace linecalc {
namespace {

const std::vector<ToleranceRange> kRanges{{"width", 100e-6, 10e-6}, {"er", 4.0, 0.2}};

TEST(ToleranceCorners, EveryCombinationOfTheEndsOnce) {
  ASSERT_EQ(CornerCount(kRanges.size()), 4U);
  const std::vector<std::vector<double>> expected{
      {90e-6, 3.8}, {110e-6, 3.8}, {90e-6, 4.2}, {110e-6, 4.2}};
  for (std::size_t corner = 0; corner < expected.size(); ++corner) {
    const std::vector<double> values = CornerValues(kRanges, corner);
    EXPECT_DOUBLE_EQ(values[0], expected[corner][0]) << corner;
    EXPECT_DOUBLE_EQ(values[1], expected[corner][1]) << corner;
  }
  EXPECT_EQ(CornerCount(kMaxTolerances), 1024U);
}

TEST(MonteCarloSamples, DependOnSeedAndIndexOnlyAndStayInTheRanges) {
  for (const SampleDistribution distribution :
       {SampleDistribution::Uniform, SampleDistribution::Normal}) {
    // Drawn backwards, sample 7 is still sample 7.
    std::vector<std::vector<double>> forward, backward(100);
    for (std::uint64_t index = 0; index < 100; ++index)
      forward.push_back(SampleValues(kRanges, 42, index, distribution));
    for (std::uint64_t index = 100; index-- > 0;)
      backward[index] = SampleValues(kRanges, 42, index, distribution);
    EXPECT_EQ(forward, backward);
    EXPECT_NE(SampleValues(kRanges, 43, 7, distribution), forward[7]);
    EXPECT_NE(forward[8], forward[7]);

    double sum = 0, sumSquares = 0;
    constexpr int kCount = 20000;
    for (int index = 0; index < kCount; ++index) {
      const double offset = (SampleValues(kRanges, 1, index, distribution)[1] - 4.0) / 0.2;
      ASSERT_LE(std::abs(offset), 1.0);
      sum += offset;
      sumSquares += offset * offset;
    }
    // Uniform on [-1, 1]: variance 1/3; normal with sigma 1/3, cut at 3
    // sigma: variance (1/9)(1 - 0.0080) (the truncated normal's variance).
    const double variance = sumSquares / kCount;
    const double expected =
        distribution == SampleDistribution::Uniform ? 1.0 / 3.0 : (1.0 - 0.0080) / 9.0;
    EXPECT_NEAR(sum / kCount, 0.0, 0.01);
    EXPECT_NEAR(variance, expected, 0.01);
  }
}

TEST(Percentile, InterpolatesBetweenOrderStatistics) {
  // The same values as the default quantiles of R and NumPy.
  const std::vector<double> values{4, 1, 3, 2};
  EXPECT_DOUBLE_EQ(Percentile(values, 50), 2.5);
  EXPECT_DOUBLE_EQ(Percentile(values, 1), 1.03);
  EXPECT_DOUBLE_EQ(Percentile(values, 99), 3.97);
  EXPECT_DOUBLE_EQ(Percentile(values, 0), 1);
  EXPECT_DOUBLE_EQ(Percentile(values, 100), 4);
  EXPECT_DOUBLE_EQ(Percentile(std::vector<double>{7}, 99), 7);
  EXPECT_TRUE(std::isnan(Percentile(std::vector<double>{}, 50)));
}

TEST(Shard, PartsAreDisjointAndCoverTheRunInOrder) {
  for (const std::size_t count : {0U, 1U, 7U, 10U, 1001U}) {
    for (const std::size_t parts : {1U, 2U, 3U, 7U, 16U}) {
      std::size_t next = 0;
      for (std::size_t part = 1; part <= parts; ++part) {
        const IndexRange range = ShardRange(count, {part, parts});
        EXPECT_EQ(range.begin, next) << count << " " << part << "/" << parts;
        EXPECT_LE(range.end - range.begin, count / parts + 1);
        next = range.end;
      }
      EXPECT_EQ(next, count);
    }
  }
}

TEST(Shard, ReadsIOverNAndNothingElse) {
  ASSERT_TRUE(ParseShard("2/5"));
  EXPECT_EQ(ParseShard("2/5")->part, 2U);
  EXPECT_EQ(ParseShard("2/5")->parts, 5U);
  for (const char* bad : {"", "0/3", "4/3", "1/0", "1", "1/", "/3", "a/3", "1/3x", "-1/3", "1/3/4",
                          " 1/3", "1/2000000"})
    EXPECT_FALSE(ParseShard(bad)) << bad;
}

TEST(ComputeOnThreads, GivesTheOneThreadResultsAndTheFirstFailure) {
  const auto square = [](std::size_t index) { return static_cast<double>(index * index); };
  EXPECT_EQ(ComputeOnThreads(50, 4, square), ComputeOnThreads(50, 1, square));
  EXPECT_TRUE(ComputeOnThreads(0, 4, square).empty());
  const auto failing = [](std::size_t index) -> double {
    if (index % 10 == 3) throw std::runtime_error("index " + std::to_string(index));
    return 0;
  };
  try {
    ComputeOnThreads(40, 4, failing);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "index 3");
  }
}

}  // namespace
}  // namespace linecalc
