#include "cli/progress_bar.h"

#include <gtest/gtest.h>

namespace pravelt_cli {
namespace {

TEST(ProgressText, BarPercentAndCount) {
  EXPECT_EQ(ProgressText(0, 10), "[------------------------------] 0%  0/10");
  EXPECT_EQ(ProgressText(5, 10), "[###############---------------] 50%  5/10");
  EXPECT_EQ(ProgressText(12, 10), "[##############################] 100%  10/10");
}

}  // namespace
}  // namespace pravelt_cli
