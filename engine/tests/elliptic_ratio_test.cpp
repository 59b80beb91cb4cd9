#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "elliptic_ratio.h"
#include "elliptic_reference.h"
#include "fault_guard.h"

namespace {

using pravelt::ellipticRatio;
using pravelt::testing::exactEllipticRatio;

// Hilberg's approximations stay within about 2.5 parts per million of the
// exact ratio over the whole range of moduli; the worst case lies just above
// the switch point.
TEST(EllipticRatio, AgreesWithTheArithmeticGeometricMean) {
  for (const double k : {1e-6, 0.01, 0.1, 0.3, 0.5, 0.6, 0.7, 0.7000001, 0.70710678118654752, 0.75,
                         0.8, 0.9, 0.99, 0.999999}) {
    const long double exact = exactEllipticRatio(k);
    EXPECT_NEAR(ellipticRatio(k) / exact, 1.0L, 3e-6L) << "k = " << k;
  }
}

TEST(EllipticRatio, MatchesThePublishedSpotValues) {
  EXPECT_NEAR(ellipticRatio(0.7), 0.990900, 5e-7);        // small-modulus form
  EXPECT_NEAR(ellipticRatio(0.7000001), 0.990904, 5e-7);  // large-modulus form
  EXPECT_NEAR(ellipticRatio(1 / std::sqrt(2.0)), 1.0000022, 5e-8);
}

TEST(EllipticRatio, EndsOfTheRange) {
  EXPECT_EQ(ellipticRatio(-1e-300), 0.0);
  EXPECT_EQ(ellipticRatio(-5.0), 0.0);
  EXPECT_EQ(ellipticRatio(1.0), 1e30);
  EXPECT_EQ(ellipticRatio(3.0), 1e30);
}

TEST(EllipticRatio, IncreasesWithTheModulus) {
  double previous = 0;
  for (int i = 1; i < 1000; ++i) {
    const double value = ellipticRatio(i / 1000.0);
    EXPECT_GT(value, previous) << "k = " << i / 1000.0;
    previous = value;
  }
}

// A zero modulus divides by zero; the flags carry that to the calling export.
TEST(EllipticRatio, ZeroModulusRaisesDivisionByZero) {
  pravelt::FloatingPointGuard guard;
  EXPECT_EQ(ellipticRatio(0.0), 0.0);
  EXPECT_TRUE(std::fetestexcept(FE_DIVBYZERO));
}

}  // namespace
