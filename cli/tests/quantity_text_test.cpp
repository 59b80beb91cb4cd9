#include "cli/quantity_text.h"

#include <gtest/gtest.h>

#include <string>

namespace pravelt_cli {
namespace {

struct ParseCase {
  Quantity quantity;
  std::string text;
  int defaultUnit;
  double base;  // expected base-unit value (ignored when refused)
  int unit;     // expected unit index
  bool explicitUnit;
  std::string refusal;  // expected message, "" when accepted
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text.substr(0, 40) << '"'; }

class ParseQuantityTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseQuantityTable, ValueUnitOrMessage) {
  const ParseCase& c = GetParam();
  const QuantityParse parsed = ParseQuantity(c.quantity, c.text, c.defaultUnit);
  if (!c.refusal.empty()) {
    EXPECT_FALSE(parsed.value);
    EXPECT_EQ(parsed.message, c.refusal);
    return;
  }
  ASSERT_TRUE(parsed.value) << parsed.message;
  EXPECT_EQ(parsed.value->base, c.base);
  EXPECT_EQ(parsed.value->unit, c.unit);
  EXPECT_EQ(parsed.value->explicitUnit, c.explicitUnit);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseQuantityTable,
    testing::Values(
        // Units from the window's lists, matched without regard to case.
        ParseCase{Quantity::Width, "100um", 1, 100 * 0.000001, 0, true, ""},
        ParseCase{Quantity::Height, "0.635mm", 0, 0.635 * 0.001, 1, true, ""},
        ParseCase{Quantity::Width, "5mil", 0, 5 * 2.54e-5, 4, true, ""},
        ParseCase{Quantity::Width, "2 inch", 0, 2 * 0.0254, 5, true, ""},
        ParseCase{Quantity::Freq, "10GHz", 0, 10 * 1e9, 3, true, ""},
        ParseCase{Quantity::Freq, "2400 kHz", 3, 2400 * 1e3, 1, true, ""},
        ParseCase{Quantity::Cond, "5.8e7S/m", 0, 5.8e7, 3, true, ""},
        ParseCase{Quantity::Cond, "1.5E3S/mil", 3, 1.5e3 * 39370.07874015748, 4, true, ""},
        ParseCase{Quantity::ELength, "90deg", 1, 90, 0, true, ""},
        ParseCase{Quantity::ELength, "1.2rad", 0, 1.2 * 57.29577951308232, 1, true, ""},
        ParseCase{Quantity::Width, "10.mm", 0, 10 * 0.001, 1, true, ""},
        // Without a suffix the default unit applies.
        ParseCase{Quantity::Width, "100", 0, 100 * 0.000001, 0, false, ""},
        ParseCase{Quantity::Width, " 12.5 ", 1, 12.5 * 0.001, 1, false, ""},
        ParseCase{Quantity::Er, "12.9", -1, 12.9, -1, false, ""},
        ParseCase{Quantity::Thickness, "0", 0, 0.0, 0, false, ""},
        // The window's entry messages.
        ParseCase{Quantity::Width, "0um", 0, 0, 0, false, "Width must be greater than 0"},
        ParseCase{Quantity::Er, "0.5", -1, 0, 0, false,
                  "Dielectric Constant must be greater than or equal to 1"},
        ParseCase{Quantity::Height, "", 0, 0, 0, false, "Height parameter syntax error"},
        ParseCase{Quantity::Height, "um", 0, 0, 0, false, "Height parameter syntax error"},
        ParseCase{Quantity::Freq, "inf", 3, 0, 0, false, "Frequency parameter syntax error"},
        ParseCase{Quantity::Freq, "1e400", 3, 0, 0, false, "Frequency parameter to large"},
        ParseCase{Quantity::Freq, "1e300GHz", 3, 0, 0, false, "Frequency parameter to large"},
        ParseCase{Quantity::Width, "1e-315um", 0, 0, 0, false, "Width parameter to small"},
        // What the program adds: unknown units and over-long numbers.
        ParseCase{Quantity::Width, "3furlong", 0, 0, 0, false,
                  "Width unit \"furlong\" is unknown (units: um, mm, cm, m, mil, inch)"},
        ParseCase{Quantity::Tand, "0.001x", -1, 0, 0, false,
                  "Loss Tangent takes no unit, found \"x\""},
        ParseCase{Quantity::Width, "5\x01", 0, 0, 0, false,
                  "Width unit \"\\x01\" is unknown (units: um, mm, cm, m, mil, inch)"},
        ParseCase{Quantity::Width, std::string(64, '1'), 0, 0, 0, false,
                  "Width parameter is longer than 63 characters"}));

TEST(Printable, EscapesBytesAndCutsLongTexts) {
  EXPECT_EQ(Printable("a\xff\n"), "a\\xFF\\x0A");
  EXPECT_EQ(Printable(std::string(100, 'x')), std::string(40, 'x') + "...");
}

}  // namespace
}  // namespace pravelt_cli
