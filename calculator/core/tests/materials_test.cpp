/*
 * Checks the built-in substrates and conductors against the rules of the fields they fill, and the
 * HTML tables made from the same data. Presets are derived from the substrates, with a crystal
 * split by direction, while the tables keep it in one row. The tables then replace markers in a
 * help page. Looping over the real lists means that a newly added material is checked without a
 * new test.
 */
#include "calculator/core/materials.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "calculator/core/material_tables.h"
#include "calculator/core/number_format.h"
#include "calculator/core/number_parse.h"

namespace linecalc {
namespace {

// A preset reaches the state as the text of a field, so each value must
// survive the field's seven digits exactly.
bool SurvivesTheField(double value) {
  // A value such as 1.0 / 3.0 would fail, as it is written 0.3333333 and reads back as a different
  // double.
  const ParsedNumber parsed = ParseNumberText(FormatNumber(value));
  return parsed.error == NumberError::None && parsed.value == value;
}

TEST(MaterialsTest, EveryValuePassesTheFieldRulesAndSurvivesTheFieldsDigits) {
  std::set<std::string_view> names;
  for (const Substrate& substrate : Substrates()) {
    SCOPED_TRACE(std::string(substrate.name));
    // insert reports false for a name already in the set. The conductors below use the same set,
    // so a name must be unique across both lists.
    EXPECT_TRUE(names.insert(substrate.name).second);
    EXPECT_GE(substrate.er, 1.0);
    EXPECT_GE(substrate.lossTangent, 0.0);
    EXPECT_TRUE(SurvivesTheField(substrate.er));
    EXPECT_TRUE(SurvivesTheField(substrate.lossTangent));
  }
  for (const Conductor& conductor : Conductors()) {
    SCOPED_TRACE(std::string(conductor.name));
    EXPECT_TRUE(names.insert(conductor.name).second);
    EXPECT_GT(conductor.conductivity, 0.0);
    EXPECT_TRUE(SurvivesTheField(conductor.conductivity));
  }
}

TEST(MaterialsTest, AUniaxialCrystalGivesAPresetPerDirection) {
  const std::vector<SubstratePreset> presets = SubstratePresets();
  // The extra one is the second direction of sapphire; adding another crystal with two directions
  // changes this count.
  EXPECT_EQ(presets.size(), Substrates().size() + 1);
  std::set<std::string> names;
  for (const SubstratePreset& preset : presets) names.insert(preset.name);
  EXPECT_EQ(names.size(), presets.size());
  const auto sapphire = [&](std::string_view direction) {
    for (const SubstratePreset& preset : presets) {
      if (preset.name == "Sapphire, " + std::string(direction) + " the axis") return preset;
    }
    // Records the failure and returns an empty preset, so that the checks below fail normally
    // instead of using a missing entry.
    ADD_FAILURE() << "no sapphire preset " << direction << " the axis";
    return SubstratePreset{};
  };
  EXPECT_EQ(sapphire("across").er, 9.4);
  EXPECT_EQ(sapphire("along").er, 11.6);
  EXPECT_EQ(sapphire("along").lossTangent, 0.0001);
}

TEST(MaterialTablesTest, EveryMaterialIsARowOfItsTable) {
  const std::string substrates = SubstrateTableHtml();
  const std::string conductors = ConductorTableHtml();
  const auto row = [](std::string_view name, const std::string& value) {
    // Including the closing tags makes the match exact: a value of 9.4 cannot be satisfied by a
    // cell holding 9.45.
    return "<tr><td>" + std::string(name) + "</td><td align=\"right\">" + value + "</td>";
  };
  for (const Substrate& substrate : Substrates()) {
    // A crystal's cell holds two values, so this single-value pattern would not match; its row is
    // checked further down.
    if (substrate.erAlongAxis) continue;
    EXPECT_NE(substrates.find(row(substrate.name, FormatNumber(substrate.er))), std::string::npos)
        << substrate.name;
  }
  for (const Conductor& conductor : Conductors()) {
    EXPECT_NE(conductors.find(row(conductor.name, ConductivityText(conductor.conductivity))),
              std::string::npos)
        << conductor.name;
  }
  // Both directions of a crystal share a row; the quoting frequency leads
  // the notes.
  EXPECT_NE(substrates.find(row("Sapphire", "9.4 / 11.6")), std::string::npos);
  // The match spans two cells, which ties the loss tangent to the frequency it is quoted at.
  EXPECT_NE(substrates.find("<td align=\"right\">0.0037</td><td>at 10 GHz</td>"),
            std::string::npos);
  EXPECT_NE(conductors.find(row("Copper, annealed (100 % IACS)", "5.8E7")), std::string::npos);
}

TEST(MaterialTablesTest, ConductivityIsWrittenInItsShortestExactForm) {
  // FormatNumber would write 9.4e6 as 9400000; here the shorter 9.4E6 is wanted. 123 stays plain
  // because 1.23E2 is longer, and digits beyond seven are rounded.
  const std::pair<double, const char*> cases[] = {{9.4e6, "9.4E6"},   {5.8e7, "5.8E7"},
                                                  {5.96e7, "5.96E7"}, {1.23456789e7, "1.234568E7"},
                                                  {2.5e5, "2.5E5"},   {123.0, "123"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(ConductivityText(value), text);
}

TEST(MaterialTablesTest, MarkersAreReplacedAndTheRestOfThePageKept) {
  const std::string page = "<p>a &amp; b</p>\n" + std::string(kSubstrateTableMarker) + "\n<p>" +
                           std::string(kConductorTableMarker) + "</p>";
  // The second marker sits inside a paragraph, so replacement must not depend on a marker having a
  // line to itself, and the existing entity must not be escaped again.
  EXPECT_EQ(InsertMaterialTables(page),
            "<p>a &amp; b</p>\n" + SubstrateTableHtml() + "\n<p>" + ConductorTableHtml() + "</p>");
  EXPECT_EQ(InsertMaterialTables("<p>no tables</p>"), "<p>no tables</p>");
}

}  // namespace
}  // namespace linecalc
