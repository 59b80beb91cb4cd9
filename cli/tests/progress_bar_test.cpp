#include "cli/progress_bar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pravelt_cli {
namespace {

TEST(ProgressText, BarPercentAndCount) {
  EXPECT_EQ(ProgressText(0, 10), "[------------------------------] 0%  0/10");
  EXPECT_EQ(ProgressText(5, 10), "[###############---------------] 50%  5/10");
  EXPECT_EQ(ProgressText(12, 10), "[##############################] 100%  10/10");
}

TEST(ProgressText, FractionWithoutCount) {
  EXPECT_EQ(ProgressText(0.5), "[###############---------------] 50%");
  EXPECT_EQ(ProgressText(1.5), "[##############################] 100%");
  EXPECT_EQ(ProgressText(std::nan("")), "[------------------------------] 0%");
}

}  // namespace
}  // namespace pravelt_cli
