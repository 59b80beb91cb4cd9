#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "elliptic_ratio.h"
#include "fault_guard.h"

namespace {

using pravelt::ellipticRatio;

// Complete elliptic integral of the first kind by the arithmetic-geometric
// mean: K(k) = pi / (2 AGM(1, sqrt(1 - k^2))), carried in long double.
long double completeEllipticK(long double k) {
    long double a = 1.0L;
    long double b = std::sqrt(1.0L - k * k);
    for (int i = 0; i < 64 && std::fabs(a - b) > 1e-19L * a; ++i) {
        const long double mean = (a + b) / 2;
        b = std::sqrt(a * b);
        a = mean;
    }
    return 3.141592653589793238462643383279502884L / (2 * a);
}

long double exactRatio(long double k) {
    return completeEllipticK(k) / completeEllipticK(std::sqrt(1.0L - k * k));
}

// Hilberg's approximations stay within about 2.5 parts per million of the
// exact ratio over the whole range of moduli; the worst case lies just above
// the switch point.
TEST(EllipticRatio, AgreesWithTheArithmeticGeometricMean) {
    for (const double k : {1e-6, 0.01, 0.1, 0.3, 0.5, 0.6, 0.7, 0.7000001, 0.70710678118654752, 0.75,
                           0.8, 0.9, 0.99, 0.999999}) {
        const long double exact = exactRatio(k);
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
