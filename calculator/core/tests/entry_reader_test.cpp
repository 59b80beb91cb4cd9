/*
 * Drives EntryReader with fake boxes and unit lists to pin how typed text becomes a stored number.
 * Text is parsed, checked against a lower bound as entered, then scaled by the selected unit, and
 * the target is written only on success. A rejected entry yields a message and, through the shared
 * InputErrorFlag, decides which field gets the focus. FormatLength is tested here too, as the way
 * back from metres to field text.
 */
#include "calculator/core/entry_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calculator/core/length_format.h"
#include "fakes.h"

namespace linecalc {
namespace {

using testing::FakeEntryBox;
using testing::FakeUnitList;
using testing::MessageRecorder;
using testing::ShownMessage;

// Start value of the target, which no case here stores, so finding it afterwards proves that
// nothing was written.
constexpr double kUntouched = 42.0;
// Positions in the length unit list, not factors; they must follow the order of the units in the
// program's list.
constexpr int kMillimetres = 1;
constexpr int kMicrometres = 0;

class EntryReaderTest : public ::testing::Test {
 protected:
  MessageRecorder messages;
  InputErrorFlag inputError;
  // Declared after the two objects it is given, because members are constructed in order of
  // declaration.
  EntryReader reader{messages, inputError};
  double target = kUntouched;
};

struct EntryCase {
  std::string label;
  std::string text;
  LowerBound bound;
  std::optional<double> stored;  // nothing: rejected with `message`
  std::string message;
};

// Lets GoogleTest print a failing case as, for example, Height "abc" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const EntryCase& c) {
  return out << c.label << " \"" << c.text << '"';
}

class ReadNumberFieldTest : public EntryReaderTest,
                            public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ReadNumberFieldTest, StoresAcceptedEntriesAndReportsRejectedOnes) {
  const EntryCase& c = GetParam();
  FakeEntryBox field(c.text);
  // The label doubles as the field name that opens the expected message. The return value must
  // agree with whether the case expects a stored number.
  EXPECT_EQ(reader.ReadNumberField(target, field, c.label, true, c.bound), c.stored.has_value());
  if (c.stored) {
    EXPECT_EQ(target, *c.stored);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(inputError.IsSet());
  } else {
    EXPECT_EQ(target, kUntouched);
    // Comparing the whole list also proves that one bad entry gives exactly one message.
    EXPECT_EQ(messages.shown, (std::vector<ShownMessage>{{c.message, MessageButton::Ok}}));
    EXPECT_TRUE(inputError.IsSet());
  }
}

// The bounds differ at their edge: 0 fails kAboveZero but passes kZeroOrAbove, and 1 passes
// kOneOrAbove. Numbers outside the range of a double get their own messages, distinct from the
// syntax error that letters and an empty field give.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumberFieldTest,
    ::testing::Values(
        EntryCase{"Width", "0", kAboveZero, std::nullopt, "Width must be greater than 0"},
        EntryCase{"Width", "-1", kAboveZero, std::nullopt, "Width must be greater than 0"},
        EntryCase{"Thickness", "0", kZeroOrAbove, 0.0, ""},
        EntryCase{"Loss Tangent", "-0.001", kZeroOrAbove, std::nullopt,
                  "Loss Tangent must be greater than or equal to 0"},
        EntryCase{"Dielectric Constant", "0.5", kOneOrAbove, std::nullopt,
                  "Dielectric Constant must be greater than or equal to 1"},
        EntryCase{"Dielectric Constant", "1", kOneOrAbove, 1.0, ""},
        EntryCase{"Height", "abc", kAboveZero, std::nullopt, "Height parameter syntax error"},
        EntryCase{"Height", "", kAboveZero, std::nullopt, "Height parameter syntax error"},
        EntryCase{"Frequency", "1e400", kAboveZero, std::nullopt, "Frequency parameter to large"},
        EntryCase{"Frequency", "1e-400", kAboveZero, std::nullopt, "Frequency parameter to small"},
        EntryCase{"Impedance", " 12.5 ", kAboveZero, 12.5, ""}));

TEST_F(EntryReaderTest, LengthIsStoredInMetres) {
  FakeEntryBox field("2");
  EXPECT_TRUE(
      reader.ReadLengthField(target, FakeUnitList(kMillimetres), field, "Width", true, kAboveZero));
  EXPECT_EQ(target, 0.002);
}

TEST_F(EntryReaderTest, BoundAppliesToTheNumberAsEntered) {
  // 2 um is far below 1 m, but the entered 2 passes a bound of 1.
  FakeEntryBox field("2");
  EXPECT_TRUE(reader.ReadLengthField(target, FakeUnitList(kMicrometres), field, "Width", true,
                                     kOneOrAbove));
  EXPECT_EQ(target, 2e-6);
}

TEST_F(EntryReaderTest, UnitFactorThatLeavesTheRangeIsRejected) {
  // The entry itself fits a double, but the largest is about 1.8e308, so the unit's factor pushes
  // the product past it.
  FakeEntryBox frequency("1e306");
  EXPECT_FALSE(reader.ReadEntryInUnit(target, UnitFamily::Frequency, FakeUnitList(3), frequency,
                                      "Frequency", true, kAboveZero));
  // 1e-303 * 1e-6 = 1e-309 is below the smallest normal double, about 2.2e-308, and so counts as
  // too small.
  FakeEntryBox width("1e-303");
  EXPECT_FALSE(
      reader.ReadLengthField(target, FakeUnitList(kMicrometres), width, "Width", true, kAboveZero));
  EXPECT_EQ(target, kUntouched);
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{"Frequency parameter to large", "Width parameter to small"}));
}

TEST_F(EntryReaderTest, UnselectedUnitStoresOneAndIsShownEvenWhenSilent) {
  FakeEntryBox field("5");
  // The read succeeds with the value 1 although no unit is selected. The message appears despite
  // the false argument, which silences only entry errors; the flag and the focus stay as they
  // were.
  EXPECT_TRUE(reader.ReadLengthField(target, FakeUnitList(kNoUnitSelected), field, "Width", false,
                                     kAboveZero));
  EXPECT_EQ(target, 1.0);
  EXPECT_EQ(messages.shown,
            (std::vector<ShownMessage>{{"Invalid Length Unit", MessageButton::Ok}}));
  EXPECT_FALSE(inputError.IsSet());
  EXPECT_FALSE(field.focused);

  // Showing the field afterwards meets the same list: message again, value 1.
  EXPECT_EQ(FormatLength(FakeUnitList(kNoUnitSelected), target, messages), "1");
  EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(EntryReaderTest, RejectedTextIsReportedBeforeTheUnitIsLookedAt) {
  FakeEntryBox field("x");
  // Both the text and the unit are unusable here, yet only the syntax error is reported, since the
  // read stops at the first failure.
  EXPECT_FALSE(reader.ReadLengthField(target, FakeUnitList(kNoUnitSelected), field, "Gap", true,
                                      kAboveZero));
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Gap parameter syntax error"}));
}

TEST_F(EntryReaderTest, SilentReadOfABadEntryLeavesNoTrace) {
  FakeEntryBox field("letters");
  // With reporting off, the return value is the caller's only sign of the failure.
  EXPECT_FALSE(reader.ReadNumberField(target, field, "Impedance", false, kAboveZero));
  EXPECT_EQ(target, kUntouched);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(inputError.IsSet());
  EXPECT_FALSE(field.focused);
}

TEST_F(EntryReaderTest, OnlyTheFirstErrorSinceTheFlagWasClearedTakesTheFocus) {
  FakeEntryBox width("0");
  FakeEntryBox height("abc");
  double heightTarget = kUntouched;
  // The rejected width sets the flag and takes the focus. The height is then still reported, but
  // finds the flag set and leaves the focus where it is, so the user lands on the first bad field.
  reader.ReadLengthField(target, FakeUnitList(kMicrometres), width, "Width", true, kAboveZero);
  reader.ReadLengthField(heightTarget, FakeUnitList(kMicrometres), height, "Height", true,
                         kAboveZero);
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Width must be greater than 0",
                                                        "Height parameter syntax error"}));
  EXPECT_TRUE(width.focused && width.allSelected);
  EXPECT_FALSE(height.focused || height.allSelected);

  // Leaving a field clears the flag; the next first error takes the focus.
  inputError.Clear();
  // Reporting directly follows the same rule as a failed read: the cleared flag lets this field
  // take the focus, and the flag is set again.
  reader.ReportEntryError("Height parameter syntax error", height, true);
  EXPECT_TRUE(height.focused && height.allSelected);
  EXPECT_TRUE(inputError.IsSet());
}

TEST_F(EntryReaderTest, FormatLengthShowsTheStoredLengthInTheSelectedUnit) {
  // 0.002 m / 0.0254 = 0.07874016 in, so index 4 shows thousandths of an inch; index 5 shows whole
  // inches, as 0.0254 m gives 1.
  EXPECT_EQ(FormatLength(FakeUnitList(4), 0.002, messages), "78.74016");
  EXPECT_EQ(FormatLength(FakeUnitList(kMicrometres), 100e-6, messages), "100");
  EXPECT_EQ(FormatLength(FakeUnitList(5), 0.0254, messages), "1");
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace linecalc
