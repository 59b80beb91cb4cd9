#include "calculator/core/unit_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/core/number_format.h"
#include "calculator/core/unit_family.h"
#include "fakes.h"

namespace linecalc {
namespace {

using testing::MessageRecorder;
using testing::ShownMessage;

TEST(UnitFamilyTest, EveryItemListHasOneFactorPerItem) {
  EXPECT_EQ(UnitFactors(UnitFamily::Length).size(), kLengthUnitItems.size());
  EXPECT_EQ(UnitFactors(UnitFamily::Frequency).size(), kFrequencyUnitItems.size());
  EXPECT_EQ(UnitFactors(UnitFamily::PerLength).size(), kConductivityUnitItems.size());
  EXPECT_EQ(UnitFactors(UnitFamily::PerLength).size(), kLossUnitItems.size());
  EXPECT_EQ(UnitFactors(UnitFamily::ElectricalLength).size(), kElectricalLengthUnitItems.size());
  EXPECT_EQ(UnitFactors(UnitFamily::Propagation).size(), kPropagationUnitItems.size());
}

TEST(UnitFamilyTest, FindsUnitIndexByExactItemText) {
  EXPECT_EQ(FindUnitIndex(kFrequencyUnitItems, "GHz"), 3);
  EXPECT_EQ(FindUnitIndex(kPropagationUnitItems, "rad/inch"), 11);
  EXPECT_EQ(FindUnitIndex(kLengthUnitItems, "um"), 0);
  EXPECT_EQ(FindUnitIndex(kFrequencyUnitItems, "ghz"), kNoUnitSelected);
  EXPECT_EQ(FindUnitIndex(kLengthUnitItems, ""), kNoUnitSelected);
}

struct ToBaseCase {
  UnitFamily family;
  int index;
  double value;
  double expected;
};

class ToBaseUnitTest : public ::testing::TestWithParam<ToBaseCase> {};

TEST_P(ToBaseUnitTest, MultipliesByTheFactorOfTheSelectedUnit) {
  const ToBaseCase& c = GetParam();
  MessageRecorder messages;
  EXPECT_EQ(ToBaseUnit(c.family, c.index, c.value, messages), c.expected);
  EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToBaseUnitTest,
    ::testing::Values(ToBaseCase{UnitFamily::Length, 1, 2.0, 0.002},
                      ToBaseCase{UnitFamily::Length, 3, 0.125, 0.125},
                      ToBaseCase{UnitFamily::Length, 4, 1.0, 2.54e-5},
                      ToBaseCase{UnitFamily::Frequency, 3, 10.0, 10000000000.0},
                      ToBaseCase{UnitFamily::Frequency, 0, 7.5, 7.5},
                      // Per inch keeps its own last digit, unlike the engine boundary.
                      ToBaseCase{UnitFamily::PerLength, 5, 1.0, 39.37007874015747},
                      ToBaseCase{UnitFamily::PerLength, 4, 1.0, 39370.07874015748},
                      ToBaseCase{UnitFamily::ElectricalLength, 1, 1.0, 57.29577951308232},
                      ToBaseCase{UnitFamily::Propagation, 6, 1.0, 57295779.51308233},
                      ToBaseCase{UnitFamily::Propagation, 10, 1.0, 2255739.350908753},
                      // The remaining factors, each with the digits of its unit.
                      ToBaseCase{UnitFamily::Length, 0, 1.0, 0.000001},
                      ToBaseCase{UnitFamily::Length, 2, 1.0, 0.01},
                      ToBaseCase{UnitFamily::Length, 5, 1.0, 0.0254},
                      ToBaseCase{UnitFamily::Frequency, 1, 1.0, 1000.0},
                      ToBaseCase{UnitFamily::Frequency, 2, 1.0, 1000000.0},
                      ToBaseCase{UnitFamily::PerLength, 0, 1.0, 1000000.0},
                      ToBaseCase{UnitFamily::PerLength, 1, 1.0, 1000.0},
                      ToBaseCase{UnitFamily::PerLength, 2, 1.0, 100.0},
                      ToBaseCase{UnitFamily::PerLength, 3, 0.125, 0.125},
                      ToBaseCase{UnitFamily::ElectricalLength, 0, 0.125, 0.125},
                      ToBaseCase{UnitFamily::Propagation, 0, 1.0, 1000000.0},
                      ToBaseCase{UnitFamily::Propagation, 1, 1.0, 1000.0},
                      ToBaseCase{UnitFamily::Propagation, 2, 1.0, 100.0},
                      ToBaseCase{UnitFamily::Propagation, 3, 0.125, 0.125},
                      ToBaseCase{UnitFamily::Propagation, 4, 1.0, 39370.07874015748},
                      ToBaseCase{UnitFamily::Propagation, 5, 1.0, 39.37007874015747},
                      ToBaseCase{UnitFamily::Propagation, 7, 1.0, 57295.77951308232},
                      ToBaseCase{UnitFamily::Propagation, 8, 1.0, 5729.577951308232},
                      ToBaseCase{UnitFamily::Propagation, 9, 1.0, 57.29577951308232},
                      ToBaseCase{UnitFamily::Propagation, 11, 1.0, 2255.739350908753}));

struct DisplayCase {
  UnitFamily family;
  int index;
  double baseValue;
  std::string shown;
};

class FromBaseUnitTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(FromBaseUnitTest, ShowsTheStoredValueInTheSelectedUnit) {
  const DisplayCase& c = GetParam();
  MessageRecorder messages;
  EXPECT_EQ(FormatNumber(FromBaseUnit(c.family, c.index, c.baseValue, messages)), c.shown);
  EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FromBaseUnitTest,
    ::testing::Values(DisplayCase{UnitFamily::Length, 4, 0.002, "78.74016"},
                      DisplayCase{UnitFamily::Length, 1, 0.002, "2"},
                      DisplayCase{UnitFamily::Length, 0, 0.002, "2000"},
                      DisplayCase{UnitFamily::Propagation, 9, 1.0, "0.01745329"},
                      DisplayCase{UnitFamily::PerLength, 5, 39.37007874015748, "1"},
                      DisplayCase{UnitFamily::PerLength, 3, 41000000.0, "4.1E7"},
                      DisplayCase{UnitFamily::Frequency, 3, 10000000000.0, "10"}));

struct InvalidUnitCase {
  UnitFamily family;
  int index;
  std::string message;
};

class InvalidUnitTest : public ::testing::TestWithParam<InvalidUnitCase> {};

TEST_P(InvalidUnitTest, ShowsTheFamilyMessageAndGivesOne) {
  const InvalidUnitCase& c = GetParam();
  MessageRecorder messages;
  EXPECT_EQ(ToBaseUnit(c.family, c.index, 5.0, messages), 1.0);
  EXPECT_EQ(FromBaseUnit(c.family, c.index, 5.0, messages), 5.0);
  const ShownMessage expected{c.message, MessageButton::Ok};
  EXPECT_EQ(messages.shown, (std::vector<ShownMessage>{expected, expected}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidUnitTest,
    ::testing::Values(InvalidUnitCase{UnitFamily::Length, kNoUnitSelected, "Invalid Length Unit"},
                      InvalidUnitCase{UnitFamily::Length, 6, "Invalid Length Unit"},
                      InvalidUnitCase{UnitFamily::Frequency, 9, "Invalid Frequency Unit"},
                      InvalidUnitCase{UnitFamily::PerLength, 6, "Invalid Inv. Len. Unit"},
                      InvalidUnitCase{UnitFamily::ElectricalLength, 2, "Invalid ELength Unit"},
                      InvalidUnitCase{UnitFamily::Propagation, 12, "Invalid Prop. Unit"},
                      InvalidUnitCase{UnitFamily::Propagation, -32768, "Invalid Prop. Unit"}));

}  // namespace
}  // namespace linecalc
