#include "calculator/lines/touchstone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>
#include <sstream>

#include "calculator_fixtures.h"

namespace linecalc {
namespace {

using Complex = std::complex<double>;

void ExpectNear(Complex actual, Complex expected, double tolerance) {
  EXPECT_NEAR(actual.real(), expected.real(), tolerance);
  EXPECT_NEAR(actual.imag(), expected.imag(), tolerance);
}

TEST(TouchstoneTest, PropagationConstantFromLossAndEffectiveDielectricConstant) {
  const Complex gamma = PropagationConstant(20.0 * std::numbers::log10e, 4.0, 1e9);
  EXPECT_DOUBLE_EQ(gamma.real(), 1.0);  // one neper per metre
  EXPECT_DOUBLE_EQ(gamma.imag(), 2.0 * std::numbers::pi * 1e9 * 2.0 / 299792458.0);
}

TEST(TouchstoneTest, MatchedSectionOnlyDelaysAndAttenuates) {
  const Complex gamma{0.5, 40.0};
  const SParameters s = LineSectionSParameters(50.0, gamma, 0.03, 50.0);
  ExpectNear(s.s11, 0.0, 1e-15);
  ExpectNear(s.s22, 0.0, 1e-15);
  ExpectNear(s.s21, std::exp(-gamma * 0.03), 1e-15);
  ExpectNear(s.s12, s.s21, 1e-15);
}

TEST(TouchstoneTest, QuarterWaveTransformerReflection) {
  // A lossless quarter-wave 100 ohm line between 50 ohm ports shows the
  // input 100^2 / 50 = 200 ohms: S11 = (200 - 50) / (200 + 50) = 0.6, and
  // the wave arrives a quarter period late.
  const double beta = 2.0 * std::numbers::pi;  // one wavelength per metre
  const SParameters s = LineSectionSParameters(100.0, {0.0, beta}, 0.25, 50.0);
  ExpectNear(s.s11, 0.6, 1e-12);
  ExpectNear(s.s22, 0.6, 1e-12);
  ExpectNear(s.s21, Complex{0.0, -0.8}, 1e-12);
  ExpectNear(s.s12, s.s21, 1e-12);
}

TEST(TouchstoneTest, LosslessMismatchedSectionConservesPower) {
  for (const double length : {0.01, 0.1, 0.37}) {
    const SParameters s = LineSectionSParameters(75.0, {0.0, 30.0}, length, 50.0);
    EXPECT_NEAR(std::norm(s.s11) + std::norm(s.s21), 1.0, 1e-12);
    ExpectNear(s.s12, s.s21, 1e-15);
    ExpectNear(s.s11, s.s22, 1e-15);
  }
}

TEST(TouchstoneTest, TextHasCommentsOptionLineAndExactNumbers) {
  const std::string comments[] = {"a line", "its inputs"};
  const TouchstonePoint points[] = {
      {1e9, {{0.1, -0.2}, {0.9, 1.0 / 3.0}, {0.9, 1.0 / 3.0}, {0.1, -0.2}}},
      {2.5e9, {{1e-300, 0.0}, {-0.7, 0.123456789012345678}, {-0.7, 0.1}, {0.0, 0.0}}},
  };
  const std::string text = TouchstoneText(comments, points, 50.0);
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "! a line");
  std::getline(lines, line);
  EXPECT_EQ(line, "! its inputs");
  std::getline(lines, line);
  EXPECT_EQ(line, "# HZ S RI R 50");
  for (const TouchstonePoint& point : points) {
    ASSERT_TRUE(std::getline(lines, line));
    std::istringstream fields(line);
    std::string field;
    std::vector<double> values;
    while (fields >> field) values.push_back(std::strtod(field.c_str(), nullptr));
    const std::vector<double> expected{point.freq,         point.s.s11.real(), point.s.s11.imag(),
                                       point.s.s21.real(), point.s.s21.imag(), point.s.s12.real(),
                                       point.s.s12.imag(), point.s.s22.real(), point.s.s22.imag()};
    EXPECT_EQ(values, expected);  // every number reads back to the same double
  }
  EXPECT_FALSE(std::getline(lines, line));
}

// The laminate's microstrip, 50 mm long (each frequency comes with the call).
KCalculator Microstrip() {
  KCalculator calc = testing::LossyLaminate();
  calc.length = 0.05;
  return calc;
}

TEST(TouchstoneTest, SectionTextFollowsTheLineAtEachFrequency) {
  const KCalculator calc = Microstrip();
  const double freqs[] = {1e9, 2e9};
  const LineTouchstone file =
      LineSectionTouchstone(LineType::Microstrip, calc, freqs, Roughness{}, 50.0);
  ASSERT_TRUE(file.ok) << file.message;
  EXPECT_NE(file.text.find("! 2-port S-parameters of a uniform microstrip section\n"),
            std::string::npos);
  EXPECT_NE(file.text.find("! length = 0.05 m\n"), std::string::npos);
  EXPECT_NE(file.text.find("\n# HZ S RI R 50\n1e+09 "), std::string::npos);
  EXPECT_NE(file.text.find("\n2e+09 "), std::string::npos);
}

TEST(TouchstoneTest, FirstRefusedFrequencyEndsTheSection) {
  const KCalculator calc = Microstrip();
  const double freqs[] = {1e9, 5e11, 1e12};
  const LineTouchstone file =
      LineSectionTouchstone(LineType::Microstrip, calc, freqs, Roughness{}, 50.0);
  EXPECT_FALSE(file.ok);
  EXPECT_EQ(file.failedFreq, 5e11);
  EXPECT_FALSE(file.message.empty());
  EXPECT_TRUE(file.text.empty());
}

TEST(TouchstoneTest, SectionWhoseParametersOverflowIsRefused) {
  // Thousands of nepers: cosh and sinh of the section overflow.
  KCalculator calc = Microstrip();
  calc.length = 1e4;
  const double freqs[] = {1e9, 2e9};
  const LineTouchstone file =
      LineSectionTouchstone(LineType::Microstrip, calc, freqs, Roughness{}, 50.0);
  EXPECT_FALSE(file.ok);
  EXPECT_EQ(file.failedFreq, 1e9);
  EXPECT_EQ(file.message, "The S-parameters are not finite numbers");
}

}  // namespace
}  // namespace linecalc

namespace linecalc {
namespace {

// The layout of version 1 files: a 2-port on one line in the order S11, S21,
// S12, S22; a 3-port row by row; a 5-port's rows continued after the fourth
// parameter. Entries are s(row, column) = row + column / 10 + j.
TEST(TouchstoneMatrix, LayoutOfEachSize) {
  const auto numbered = [](int n) {
    Eigen::MatrixXcd s(n, n);
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) s(r, c) = {r + 1 + (c + 1) / 10.0, 1};
    return s;
  };
  const std::vector<std::string> comments{"pair"};
  const TouchstoneMatrixPoint two{1e9, numbered(2)};
  EXPECT_EQ(TouchstoneMatrixText(comments, std::span(&two, 1), 50),
            "! pair\n# HZ S RI R 50\n1e+09 1.1 1 2.1 1 1.2 1 2.2 1\n");
  const TouchstoneMatrixPoint three{2e9, numbered(3)};
  EXPECT_EQ(TouchstoneMatrixText({}, std::span(&three, 1), 50),
            "# HZ S RI R 50\n2e+09 1.1 1 1.2 1 1.3 1\n 2.1 1 2.2 1 2.3 1\n"
            " 3.1 1 3.2 1 3.3 1\n");
  const TouchstoneMatrixPoint five{3e9, numbered(5)};
  const std::string text = TouchstoneMatrixText({}, std::span(&five, 1), 50);
  EXPECT_NE(text.find("3e+09 1.1 1 1.2 1 1.3 1 1.4 1\n 1.5 1\n 2.1 1"), std::string::npos)
      << text;
}

}  // namespace
}  // namespace linecalc
