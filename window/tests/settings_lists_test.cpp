// The lists made from the line catalogue are the lists the program has
// always had: the settings file's keys, first-start texts and units, the
// controls bound to them and the entry fields of every page. A stored
// ZOLMER.INI therefore reads the same, and nothing the user sees moves.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "calculator/lines/entry_sets.h"
#include "calculator/lines/line_catalog.h"
#include "window/settings_binding.h"
#include "window/settings_data.h"

namespace zolmer {
namespace {

struct EditRow {
  std::string_view key, text, control;
};

struct UnitRow {
  std::string_view key, readKey;
  int index;
  std::string_view control;
};

const std::vector<EditRow> kExpectedEditFields{
    {"WidthM", "100", "widthEditM"},
    {"HeightM", "100", "heightEditM"},
    {"ThickM", "1", "thickEditM"},
    {"WidthSp", "20", "widthEditSp"},
    {"HeightSp", "100", "heightEditSp"},
    {"ThickSp", "1", "thickEditSp"},
    {"WidthC", "10", "widthEditC"},
    {"GapC", "10", "gapEditC"},
    {"HeightC", "100", "heightEditC"},
    {"ThickC", "1.0", "thickEditC"},
    {"WidthCg", "10", "widthEditCg"},
    {"GapCg", "10", "gapEditCg"},
    {"HeightCg", "100", "heightEditCg"},
    {"ThickCg", "1.0", "thickEditCg"},
    {"GapSl", "100", "gapEditSl"},
    {"HeightSl", "1000", "heightEditSl"},
    {"Freq", "10", "freqEdit"},
    {"Cond", "4.1E7", "condEdit"},
    {"Length", "1000", "lengthEdit"},
    {"LossTan", "0.0005", "lossTanEdit"},
    {"Er", "12.9", "erEdit"},
    {"ELength", "1.0", "eLengthEdit"},
    {"Beta", "1.0", "betaEdit"},
    {"Loss", "0.0", "lossEdit"},
    {"Imped", "50.0", "impedEdit"},
    {"Eff", "1.0", "effEdit"},
};

// The stripline width's unit has always been read under "WidthSP".
const std::vector<UnitRow> kExpectedUnitFields{
    {"WidthM", "WidthM", 0, "widthUnitM"},
    {"HeightM", "HeightM", 0, "heightUnitM"},
    {"ThickM", "ThickM", 0, "thickUnitM"},
    {"WidthSp", "WidthSP", 0, "widthUnitSp"},
    {"HeightSp", "HeightSp", 0, "heightUnitSp"},
    {"ThickSp", "ThickSp", 0, "thickUnitSp"},
    {"WidthC", "WidthC", 0, "widthUnitC"},
    {"GapC", "GapC", 0, "gapUnitC"},
    {"HeightC", "HeightC", 0, "heightUnitC"},
    {"ThickC", "ThickC", 0, "thickUnitC"},
    {"WidthCg", "WidthCg", 0, "widthUnitCg"},
    {"GapCg", "GapCg", 0, "gapUnitCg"},
    {"HeightCg", "HeightCg", 0, "heightUnitCg"},
    {"ThickCg", "ThickCg", 0, "thickUnitCg"},
    {"GapSl", "GapSl", 0, "gapUnitSl"},
    {"HeightSl", "HeightSl", 0, "heightUnitSl"},
    {"Freq", "Freq", 3, "freqUnit"},
    {"Cond", "Cond", 3, "condUnit"},
    {"Length", "Length", 0, "lengthUnit"},
    {"ELength", "ELength", 0, "eLenUnit"},
    {"Beta", "Beta", 0, "betaUnit"},
    {"Loss", "Loss", 0, "lossUnit"},
};

TEST(SettingsLists, EditFieldsKeepTheirKeysTextsAndControls) {
  ASSERT_EQ(kEditFieldSettings.size(), kExpectedEditFields.size());
  ASSERT_EQ(kEditFieldControls.size(), kExpectedEditFields.size());
  for (std::size_t i = 0; i < kExpectedEditFields.size(); ++i) {
    const EditRow& expected = kExpectedEditFields[i];
    EXPECT_EQ(kEditFieldSettings[i].key, expected.key) << i;
    EXPECT_EQ(kEditFieldSettings[i].defaultText, expected.text) << expected.key;
    EXPECT_EQ(kEditFieldControls[i], expected.control) << expected.key;
  }
}

TEST(SettingsLists, UnitFieldsKeepTheirKeysIndicesAndControls) {
  ASSERT_EQ(kUnitFieldSettings.size(), kExpectedUnitFields.size());
  ASSERT_EQ(kUnitListControls.size(), kExpectedUnitFields.size());
  for (std::size_t i = 0; i < kExpectedUnitFields.size(); ++i) {
    const UnitRow& expected = kExpectedUnitFields[i];
    EXPECT_EQ(kUnitFieldSettings[i].key, expected.key) << i;
    EXPECT_EQ(kUnitFieldSettings[i].readKey, expected.readKey) << expected.key;
    EXPECT_EQ(kUnitFieldSettings[i].defaultIndex, expected.index) << expected.key;
    EXPECT_EQ(kUnitListControls[i], expected.control) << expected.key;
  }
}

// Each page reads the dimension fields of its line type, in the settings
// file's order, with the labels and bounds of their messages.
TEST(SettingsLists, PagesReadTheirOwnDimensionFields) {
  std::size_t settingsIndex = 0;
  for (const LineDescription& line : kLineCatalog) {
    for (const DimensionEntry& field : DimensionEntrySet(line.type)) {
      const EditRow& row = kExpectedEditFields[settingsIndex];
      const UnitRow& unit = kExpectedUnitFields[settingsIndex++];
      EXPECT_EQ(field.entry.edit, row.control);
      EXPECT_EQ(field.entry.unitList, unit.control);
      const bool isThickness = field.target == &LineDims::T;
      EXPECT_EQ(field.entry.bound.allowEqual, isThickness) << row.control;
      const std::string_view stem = row.key.substr(0, row.key.size() - line.keySuffix.size());
      EXPECT_EQ(line.keySuffix, row.key.substr(stem.size())) << row.key;
      const std::string_view label = stem == "Thick" ? "Thickness" : stem;
      EXPECT_EQ(field.entry.label, label) << row.control;
    }
  }
  EXPECT_EQ(settingsIndex, kDimensionEntryCount);
}

// The loss is shown, plotted and exported for the lines whose model gives
// one; the slot line alone has no field-solver section.
TEST(SettingsLists, LossAndSolverSectionPerLineType) {
  struct Row {
    LineType type;
    bool hasLoss;
    bool hasSection;
    std::string_view name;
  };
  const Row rows[] = {
      {LineType::Microstrip, true, true, "microstrip"},
      {LineType::Stripline, true, true, "stripline"},
      {LineType::Cpw, true, true, "cpw"},
      {LineType::GroundedCpw, false, true, "gcpw"},
      {LineType::SlotLine, false, false, "slotline"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LossEntriesShown(row.type), row.hasLoss) << row.name;
    EXPECT_EQ(Describe(row.type).section.has_value(), row.hasSection) << row.name;
    EXPECT_EQ(LineTypeNamed(row.name), row.type);
  }
  EXPECT_EQ(LineTypeNamed("Microstrip"), std::nullopt);
}

}  // namespace
}  // namespace zolmer
