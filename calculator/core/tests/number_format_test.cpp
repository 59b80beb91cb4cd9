/*
 * Pins the number texts the program writes, in four forms. FormatNumber gives seven significant
 * digits for fields, FormatGeneral takes the digit count as an argument, FormatRoundTrip keeps
 * every double exact for files, and FormatDuration rounds times for people. Most cases sit at the
 * edges where rounding or the switch to an exponent changes the result.
 */
#include "calculator/core/number_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace linecalc {
namespace {

struct FormatCase {
  double value;
  std::string text;
};

std::ostream& operator<<(std::ostream& out, const FormatCase& c) { return out << c.text; }

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, WritesSevenSignificantDigitsInTheGeneralFormat) {
  EXPECT_EQ(FormatNumber(GetParam().value), GetParam().text);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Plain notation holds from 0.0001 up to seven digits before the point. Trailing zeros are
// dropped, and negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Plain, FormatNumberTest,
    ::testing::Values(FormatCase{0.00012, "0.00012"}, FormatCase{50.0, "50"},
                      FormatCase{0.0001, "0.0001"}, FormatCase{0.1, "0.1"},
                      FormatCase{1.0 / 3.0, "0.3333333"}, FormatCase{123.456789, "123.4568"},
                      FormatCase{9999999.0, "9999999"}, FormatCase{1234567.8, "1234568"},
                      FormatCase{78.74015748031496, "78.74016"}, FormatCase{-50.0, "-50"},
                      FormatCase{-0.00012, "-0.00012"}, FormatCase{0.0, "0"}, FormatCase{-0.0, "0"},
                      // Rounding to seven digits gives exactly 0.0001: plain.
                      FormatCase{0.000099999996, "0.0001"}));

INSTANTIATE_TEST_SUITE_P(
    Scientific, FormatNumberTest,
    ::testing::Values(FormatCase{0.00001, "1E-5"}, FormatCase{12345678.0, "1.234568E7"},
                      FormatCase{10000000.0, "1E7"}, FormatCase{41000000.0, "4.1E7"},
                      FormatCase{0.000015, "1.5E-5"}, FormatCase{-0.000015, "-1.5E-5"},
                      FormatCase{0.000099999, "9.9999E-5"}, FormatCase{1e100, "1E100"},
                      FormatCase{1.5e-300, "1.5E-300"},
                      FormatCase{std::numeric_limits<double>::max(), "1.797693E308"},
                      FormatCase{std::numeric_limits<double>::denorm_min(), "4.940656E-324"},
                      // Rounding to seven digits carries into the exponent.
                      FormatCase{9999999.5, "1E7"}, FormatCase{-9999999.5, "-1E7"}));

// These texts are for display only: ParseNumberText accepts neither infinities nor NaN.
INSTANTIATE_TEST_SUITE_P(
    NotFinite, FormatNumberTest,
    ::testing::Values(FormatCase{kInfinity, "INF"}, FormatCase{-kInfinity, "-INF"},
                      FormatCase{std::numeric_limits<double>::quiet_NaN(), "NAN"}));

TEST(FormatGeneralTest, FifteenDigitsWriteTheBoundsOfMessages) {
  EXPECT_EQ(FormatGeneral(0.0, 15), "0");
  EXPECT_EQ(FormatGeneral(1.0, 15), "1");
  EXPECT_EQ(FormatGeneral(0.1, 15), "0.1");
  EXPECT_EQ(FormatGeneral(123456789012345.0, 15), "123456789012345");
  // 1e15 has sixteen digits, one more than allowed, so it switches to an exponent just as 1E7 does
  // with seven.
  EXPECT_EQ(FormatGeneral(1e15, 15), "1E15");
}

// The files read again by programs (Touchstone, CSV, the settings) rely on
// this exact form: the fewest digits, and C's exponent with sign and two
// digits.
TEST(FormatRoundTripTest, WritesTheShortestTextThatReadsBackToTheSameDouble) {
  // The shorter notation wins: 5e-04 is one character shorter than 0.0005, whereas 50 is shorter
  // than 5e+01. The sum 0.1 + 0.2 needs seventeen digits, because 0.3 reads back as another
  // double.
  const FormatCase cases[] = {
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {50.0, "50"},
      {1e9, "1e+09"},
      {41000000.0, "4.1e+07"},
      {0.0005, "5e-04"},
      {-2.5e-300, "-2.5e-300"},
      {kInfinity, "inf"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatRoundTrip(c.value), c.text);
    // Checks the expected text itself, so a wrong entry in the table cannot pass as a round trip.
    EXPECT_EQ(std::stod(c.text), c.value) << c.text;
  }
}

}  // namespace
}  // namespace linecalc

// Three significant digits are kept, but whole seconds are never cut: 1234.4 gives 1234 s. The
// unit follows the rounded value, so 0.9996 s reads 1 s and not 1000 ms. Negative and NaN
// durations read 0 ms.
TEST(FormatDurationTest, ReadsAsAPersonWouldWriteIt) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0.0526468, "52.6 ms"}, {0.000412, "0.412 ms"},
      {0.9996, "1 s"},        {1.2104, "1.21 s"},
      {12.34, "12.3 s"},      {99.96, "100 s"},
      {1234.4, "1234 s"},     {0, "0 ms"},
      {-1, "0 ms"},           {std::numeric_limits<double>::quiet_NaN(), "0 ms"},
  };
  for (const auto& c : cases) EXPECT_EQ(linecalc::FormatDuration(c.seconds), c.text) << c.seconds;
}
