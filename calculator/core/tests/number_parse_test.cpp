/*
 * Defines by example which texts count as a number in an entry field, and how range errors are
 * told apart from syntax errors. ParseNumberText reads the text, and ScaleChecked applies a factor
 * to a number already read; both return a ParsedNumber whose value matters only when its error is
 * None. Both treat results too small for a normal double as underflow, so precision is not lost
 * silently.
 */
#include "calculator/core/number_parse.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace linecalc {
namespace {

struct ParseCase {
  std::string text;
  NumberError error;
  double value;  // checked when error is None
};

std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
  return out << '"' << c.text << '"';
}

class ParseNumberTextTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTextTest, AcceptsOnlyTheEntrySyntax) {
  const ParseCase& c = GetParam();
  const ParsedNumber parsed = ParseNumberText(c.text);
  EXPECT_EQ(parsed.error, c.error);
  // A rejected case lists 0 merely as a filler, so the value is not compared.
  if (c.error == NumberError::None) {
    EXPECT_EQ(parsed.value, c.value);
  }
}

constexpr NumberError kOk = NumberError::None;
constexpr NumberError kSyntax = NumberError::Syntax;
constexpr NumberError kLarge = NumberError::Overflow;
constexpr NumberError kSmall = NumberError::Underflow;

// Spaces around the number are allowed, and digits may be missing on one side of the point. A zero
// mantissa gives 0 whatever its exponent, and the largest and smallest normal doubles are still
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ParseNumberTextTest,
    ::testing::Values(ParseCase{"12.5", kOk, 12.5}, ParseCase{" 12.5 ", kOk, 12.5},
                      ParseCase{"   -3", kOk, -3.0}, ParseCase{"+4.5e+2", kOk, 450.0},
                      ParseCase{"1.", kOk, 1.0}, ParseCase{".5", kOk, 0.5},
                      ParseCase{"-.5E-1", kOk, -0.05}, ParseCase{"4.1E7", kOk, 41000000.0},
                      ParseCase{"007", kOk, 7.0}, ParseCase{"0.0", kOk, 0.0},
                      ParseCase{"0e999999999999999999999", kOk, 0.0},
                      ParseCase{"1.7976931348623157e308", kOk, std::numeric_limits<double>::max()},
                      ParseCase{"2.2250738585072014e-308", kOk,
                                std::numeric_limits<double>::min()}));

// Much of this is what strtod would take, such as inf, nan and hexadecimal, or what it would stop
// at, such as 12abc. Commas are refused both as decimal point and as separator, and only plain
// spaces may surround a number. The last literal is split because the 1 would otherwise be read as
// part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Rejected, ParseNumberTextTest,
    ::testing::Values(
        ParseCase{"", kSyntax, 0}, ParseCase{"   ", kSyntax, 0}, ParseCase{"abc", kSyntax, 0},
        ParseCase{".", kSyntax, 0}, ParseCase{"-", kSyntax, 0}, ParseCase{"1,5", kSyntax, 0},
        ParseCase{"1,000", kSyntax, 0}, ParseCase{"1 000", kSyntax, 0},
        ParseCase{"inf", kSyntax, 0}, ParseCase{"-INF", kSyntax, 0}, ParseCase{"nan", kSyntax, 0},
        ParseCase{"infinity", kSyntax, 0}, ParseCase{"0x1p3", kSyntax, 0},
        ParseCase{"0x10", kSyntax, 0}, ParseCase{"1e", kSyntax, 0}, ParseCase{"1e+", kSyntax, 0},
        ParseCase{"e5", kSyntax, 0}, ParseCase{"1.2.3", kSyntax, 0}, ParseCase{"--1", kSyntax, 0},
        ParseCase{"+-1", kSyntax, 0}, ParseCase{"12abc", kSyntax, 0}, ParseCase{"1d5", kSyntax, 0},
        ParseCase{"\t1", kSyntax, 0}, ParseCase{"1\n", kSyntax, 0}, ParseCase{"1e5.0", kSyntax, 0},
        ParseCase{"\xC2\xA0"
                  "1",
                  kSyntax, 0}));

// The range is judged on the whole value, not on the exponent alone: 0.001e312 is 1e309 and too
// large, while 100000e-330 is 1e-325 and too small. An exponent too long for an integer type must
// still give the right direction.
INSTANTIATE_TEST_SUITE_P(OutOfRange, ParseNumberTextTest,
                         ::testing::Values(ParseCase{"1e400", kLarge, 0},
                                           ParseCase{"-1e400", kLarge, 0},
                                           ParseCase{"1.8e308", kLarge, 0},
                                           ParseCase{"1e99999999999999999999", kLarge, 0},
                                           ParseCase{"0.001e312", kLarge, 0},
                                           ParseCase{"1e-400", kSmall, 0},
                                           ParseCase{"-1e-400", kSmall, 0},
                                           ParseCase{"1e-99999999999999999999", kSmall, 0},
                                           ParseCase{"100000e-330", kSmall, 0},
                                           // Subnormal values have lost precision: also too small.
                                           ParseCase{"1e-310", kSmall, 0}));

TEST(ParseNumberTextTest, OnlyTheFirst63CharactersCount) {
  // The 1 and 62 spaces fill the 63 characters, so the x is never seen. With one space fewer, the
  // x is the 63rd character and spoils the number.
  EXPECT_EQ(ParseNumberText("1" + std::string(62, ' ') + "x").value, 1.0);
  EXPECT_EQ(ParseNumberText("1" + std::string(61, ' ') + "x").error, NumberError::Syntax);
  // 1 followed by 63 zeros reads as 1 followed by 62 zeros.
  EXPECT_EQ(ParseNumberText("1" + std::string(63, '0')).value, 1e62);
}

TEST(ScaleCheckedTest, RefusesProductsOutOfRange) {
  EXPECT_EQ(ScaleChecked(2.0, 0.001).value, 0.002);
  // A product of zero is an underflow only when the number was not zero to begin with.
  EXPECT_EQ(ScaleChecked(0.0, 1e-6).error, NumberError::None);
  EXPECT_EQ(ScaleChecked(1e303, 1e6).error, NumberError::Overflow);
  EXPECT_EQ(ScaleChecked(-1e303, 1e6).error, NumberError::Overflow);
  // 1e-309 could be held as a subnormal double, but it is refused just as typed text of that size
  // is. The next product, 1e-326, would become 0.
  EXPECT_EQ(ScaleChecked(1e-303, 1e-6).error, NumberError::Underflow);
  EXPECT_EQ(ScaleChecked(1e-320, 1e-6).error, NumberError::Underflow);
}

}  // namespace
}  // namespace linecalc
