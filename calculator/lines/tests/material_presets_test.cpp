#include "calculator/lines/material_presets.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "calculator/lines/calculator_form.h"
#include "fake_view.h"

namespace linecalc {
namespace {

using testing::FakeView;
using testing::MessageRecorder;
using testing::ShownMessage;

constexpr SubstratePreset kFr4{"FR-4", 4.4, 0.02};
constexpr Conductor kCopper{"Copper", 5.8e7, ""};

// Indices in the conductivity unit list.
constexpr int kSiemensPerMillimetre = 1;
constexpr int kSiemensPerMetre = 3;
constexpr int kSiemensPerMil = 4;

class MaterialPresetsTest : public ::testing::Test {
 protected:
  void SetUp() override { form.ReadAllEntriesSilently(); }

  void OpenPage(LineType type) {
    view.page = static_cast<int>(type);
    form.tLineNoteBookChange(view.page);
  }
  std::string Text(std::string_view name) { return view.EditNamed(name).text; }
  // Every field's text, to see that a preset changes nothing else.
  std::map<std::string, std::string> Texts() {
    std::map<std::string, std::string> texts;
    for (const char* name :
         {"widthEditM", "heightEditM", "thickEditM", "gapEditSl", "freqEdit", "condEdit",
          "lengthEdit", "lossTanEdit", "erEdit", "eLengthEdit", "impedEdit"}) {
      texts[name] = Text(name);
    }
    return texts;
  }

  FakeView view;
  MessageRecorder messages;
  CalculatorForm form{view, messages};
};

TEST_F(MaterialPresetsTest, SubstrateFillsTheDielectricConstantAndLossTangentOnly) {
  std::map<std::string, std::string> expected = Texts();
  expected["erEdit"] = "4.4";
  expected["lossTanEdit"] = "0.02";
  form.PresetChosen(PresetValues(kFr4));
  EXPECT_EQ(Texts(), expected);
  EXPECT_EQ(form.calc().er, 4.4);
  EXPECT_EQ(form.calc().lossTan, 0.02);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MaterialPresetsTest, ConductivityIsWrittenInTheSelectedUnit) {
  const std::pair<int, const char*> cases[] = {
      {kSiemensPerMetre, "5.8E7"}, {kSiemensPerMillimetre, "58000"}, {kSiemensPerMil, "1473.2"}};
  for (const auto& [unit, text] : cases) {
    view.UnitsNamed("condUnit").index = unit;
    form.PresetChosen(PresetValues(kCopper));
    EXPECT_EQ(Text("condEdit"), text);
    EXPECT_NEAR(form.calc().cond, 5.8e7, 5.8e7 * 1e-15) << text;
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MaterialPresetsTest, HiddenFieldsAreNotFilled) {
  for (const LineType type : {LineType::GroundedCpw, LineType::SlotLine}) {
    OpenPage(type);
    form.PresetChosen(PresetValues(kFr4));
    EXPECT_EQ(Text("erEdit"), "4.4");
    EXPECT_EQ(Text("lossTanEdit"), "0.0005");
    form.PresetChosen(PresetValues(kCopper));
    EXPECT_EQ(Text("condEdit"), "4.1E7");
    EXPECT_EQ(form.calc().cond, 4.1e7);
    view.EditNamed("erEdit").text = "12.9";
  }
}

TEST_F(MaterialPresetsTest, FieldsAreReadAsWhenTheUserLeavesOne) {
  // A bad entry elsewhere is reported as on leaving a field; the preset's
  // own values are stored all the same.
  view.EditNamed("heightEditM").text = "x";
  form.PresetChosen(PresetValues(kCopper));
  EXPECT_EQ(messages.shown,
            (std::vector<ShownMessage>{{"Height parameter syntax error", MessageButton::Ok}}));
  EXPECT_EQ(form.calc().cond, 5.8e7);
  EXPECT_EQ(view.Focused(), std::vector<std::string>{"heightEditM"});

  // Nothing written, nothing read: a conductor on the slot line page leaves
  // the bad height unreported.
  messages.shown.clear();
  OpenPage(LineType::SlotLine);
  view.EditNamed("heightEditSl").text = "x";
  form.PresetChosen(PresetValues(kCopper));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MaterialPresetsTest, NoConductivityUnitSelectedLeavesTheFieldAlone) {
  view.UnitsNamed("condUnit").index = -1;
  form.PresetChosen(PresetValues(kCopper));
  EXPECT_EQ(Text("condEdit"), "4.1E7");
  EXPECT_EQ(messages.shown,
            (std::vector<ShownMessage>{{"Invalid Inv. Len. Unit", MessageButton::Ok}}));
}

}  // namespace
}  // namespace linecalc
