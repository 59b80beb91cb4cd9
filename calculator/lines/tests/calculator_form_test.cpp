#include "calculator/lines/calculator_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calculator/core/number_format.h"
#include "calculator/lines/engine_calls.h"
#include "calculator/lines/engine_results.h"
#include "fake_view.h"
#include "pravelt.h"

namespace linecalc {
namespace {

using testing::FakeView;
using testing::MessageRecorder;
using testing::ShownMessage;

class CalculatorFormTest : public ::testing::Test {
 protected:
  void SetUp() override { form.ReadAllEntriesSilently(); }

  void OpenPage(int page) {
    view.page = page;
    form.tLineNoteBookChange(page);
  }
  std::string Text(std::string_view name) { return view.EditNamed(name).text; }
  void Type(std::string_view name, std::string text) {
    view.EditNamed(name).text = std::move(text);
  }

  FakeView view;
  MessageRecorder messages;
  CalculatorForm form{view, messages};
};

TEST_F(CalculatorFormTest, StartReadsEveryFieldSilentlyIntoBaseUnits) {
  const KCalculator& calc = form.calc();
  EXPECT_DOUBLE_EQ(calc.Dims(LineType::Microstrip).W, 100e-6);
  EXPECT_DOUBLE_EQ(calc.Dims(LineType::Stripline).W, 20e-6);
  EXPECT_DOUBLE_EQ(calc.Dims(LineType::Cpw).G, 10e-6);
  EXPECT_DOUBLE_EQ(calc.Dims(LineType::SlotLine).H, 1000e-6);
  EXPECT_EQ(calc.Dims(LineType::SlotLine).T, 0.0);
  EXPECT_EQ(calc.freq, 1e10);
  EXPECT_EQ(calc.cond, 4.1e7);
  EXPECT_DOUBLE_EQ(calc.length, 1e-3);
  EXPECT_EQ(calc.er, 12.9);
  EXPECT_EQ(calc.imped, 50.0);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CalculatorFormTest, EngineInputsFollowTheEngineUnits) {
  KCalculator calc;
  calc.Dims(LineType::Microstrip) = {100e-6, 100e-6, 1e-6, 0.0};
  const EngineUnits microstrip = EngineInputs(LineType::Microstrip, calc);
  EXPECT_DOUBLE_EQ(microstrip.u, 1.0);
  EXPECT_DOUBLE_EQ(microstrip.h, 0.003937007874015748);
  EXPECT_DOUBLE_EQ(microstrip.t, 3.937007874015748e-05);

  calc.Dims(LineType::Cpw) = {10e-6, 100e-6, 1e-6, 10e-6};
  EXPECT_DOUBLE_EQ(EngineInputs(LineType::Cpw, calc).g, 0.00039370078740157485);

  calc.Dims(LineType::SlotLine) = {0.0, 1000e-6, 0.0, 100e-6};
  const EngineUnits slot = EngineInputs(LineType::SlotLine, calc);
  EXPECT_DOUBLE_EQ(slot.u, 0.1);  // the gap over the height
  EXPECT_EQ(slot.t, 0.0);
}

// The engine's own results for the start-up values of each page, called
// directly with the inputs converted by hand.
struct DirectResult {
  int page;
  std::function<std::int16_t(EngineOutputs&)> call;
};

constexpr double kInch = 0.0254;
constexpr double kSigma = 4.1e7 * kInch;

std::int16_t MicrostripDirect(EngineOutputs& o) {
  return MSTRIP(1, 1.0, 100e-6 / kInch, 1e-6 / kInch, 12.9, 0.0005, 1e10, kSigma, &o.loss, &o.z0,
                &o.eeff);
}
std::int16_t StriplineDirect(EngineOutputs& o) {
  return SSTRIP(1, 0.2, 100e-6 / kInch, 1e-6 / kInch, 12.9, 0.0005, 1e10, kSigma, &o.loss, &o.z0,
                &o.eeff);
}
std::int16_t CpwDirect(EngineOutputs& o) {
  return CPW_M(1, 0.1, 10e-6 / kInch, 100e-6 / kInch, 1e-6 / kInch, 12.9, 0.0005, 1e10, kSigma,
               &o.loss, &o.z0, &o.eeff);
}
std::int16_t GroundedCpwDirect(EngineOutputs& o) {
  return CPWG_M(1, 0.1, 10e-6 / kInch, 100e-6 / kInch, 1e-6 / kInch, 12.9, 0.0005, 1e10, kSigma,
                &o.loss, &o.z0, &o.eeff);
}
std::int16_t SlotLineDirect(EngineOutputs& o) {
  double fc = 0.0;
  double lambdaS = 0.0;
  return SLOT(0.1, 1000e-6 / kInch, 0.0, 12.9, 0.0005, 1e10, kSigma, &o.loss, &o.z0, &o.eeff, &fc,
              &lambdaS);
}

class AnalysisPerPageTest : public CalculatorFormTest,
                            public ::testing::WithParamInterface<DirectResult> {};

TEST_P(AnalysisPerPageTest, ShowsWhatTheEngineGivesForTheSameInputs) {
  OpenPage(GetParam().page);
  EngineOutputs expected;
  ASSERT_EQ(GetParam().call(expected), 0);

  form.analyzeClick();

  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  const KCalculator& calc = form.calc();
  EXPECT_DOUBLE_EQ(calc.imped, expected.z0);
  EXPECT_DOUBLE_EQ(calc.eff, expected.eeff);
  EXPECT_DOUBLE_EQ(calc.loss, expected.loss * 39.37007874015748);
  const double beta = std::sqrt(expected.eeff) * (1.20083055164639e-06 * 1e10);
  EXPECT_DOUBLE_EQ(calc.beta, beta);
  EXPECT_DOUBLE_EQ(calc.eLength, beta * 1e-3);
  EXPECT_EQ(Text("impedEdit"), FormatNumber(expected.z0));
  EXPECT_EQ(Text("effEdit"), FormatNumber(expected.eeff));
  EXPECT_EQ(Text("betaEdit"), FormatNumber(beta / 1e6));  // deg/um
  EXPECT_EQ(Text("eLengthEdit"), FormatNumber(beta * 1e-3));
}

INSTANTIATE_TEST_SUITE_P(EveryLineType, AnalysisPerPageTest,
                         ::testing::Values(DirectResult{0, MicrostripDirect},
                                           DirectResult{1, StriplineDirect},
                                           DirectResult{2, CpwDirect},
                                           DirectResult{3, GroundedCpwDirect},
                                           DirectResult{4, SlotLineDirect}));

class SynthesisPerPageTest : public CalculatorFormTest,
                             public ::testing::WithParamInterface<int> {};

// Synthesis aimed at 90 % of the impedance of the start-up line, followed by
// an analysis of what it found, gives back the target and the electrical
// length.
TEST_P(SynthesisPerPageTest, AnalysisOfTheSynthesisedLineGivesBackTheTarget) {
  OpenPage(GetParam());
  form.analyzeClick();
  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  const double target = 0.9 * form.calc().imped;
  Type("impedEdit", FormatNumber(target));
  Type("eLengthEdit", "90");
  form.LoadElectrical();

  form.synthesizeClick();
  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  EXPECT_EQ(Text("impedEdit"), FormatNumber(target));
  EXPECT_NEAR(form.calc().eLength, 90.0, 1e-9);

  form.analyzeClick();
  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  EXPECT_NEAR(form.calc().imped, target, 1e-3 * target);
  EXPECT_NEAR(form.calc().eLength, 90.0, 0.09);
}

INSTANTIATE_TEST_SUITE_P(EveryLineType, SynthesisPerPageTest, ::testing::Range(0, 5));

TEST_F(CalculatorFormTest, SynthesisedDimensionAndLengthAreShownInTheSelectedUnits) {
  view.UnitsNamed("widthUnitM").index = 1;  // mm
  view.UnitsNamed("lengthUnit").index = 4;  // mil
  Type("eLengthEdit", "90");
  form.LoadElectrical();

  form.synthesizeClick();

  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  const KCalculator& calc = form.calc();
  EXPECT_NE(calc.Dims(LineType::Microstrip).W, 100e-6);
  EXPECT_EQ(Text("widthEditM"), FormatNumber(calc.Dims(LineType::Microstrip).W / 0.001));
  EXPECT_DOUBLE_EQ(calc.length, 90.0 / calc.beta);
  EXPECT_EQ(Text("lengthEdit"), FormatNumber(calc.length / 2.54e-5));
  EXPECT_EQ(Text("heightEditM"), "100");  // rewritten, unchanged
}

TEST_F(CalculatorFormTest, BadWidthStopsAnalysisAndLeavesTheResults) {
  Type("widthEditM", "0");
  form.analyzeClick();
  EXPECT_EQ(messages.shown,
            (std::vector<ShownMessage>{{"Width must be greater than 0", MessageButton::Ok}}));
  EXPECT_EQ(Text("impedEdit"), "50.0");
  EXPECT_EQ(Text("effEdit"), "1.0");
  EXPECT_EQ(form.calc().eff, 1.0);
}

TEST_F(CalculatorFormTest, TwoBadFieldsGiveTwoMessagesAndTheFocusGoesToTheFirst) {
  Type("heightEditM", "abc");
  Type("freqEdit", "1e400");
  form.LoadPhysical();
  EXPECT_EQ(messages.shown,
            (std::vector<ShownMessage>{{"Height parameter syntax error", MessageButton::Ok},
                                       {"Frequency parameter to large", MessageButton::Ok}}));
  EXPECT_EQ(view.Focused(), std::vector<std::string>{"heightEditM"});
  EXPECT_TRUE(view.EditNamed("heightEditM").selected);
  EXPECT_TRUE(form.inputError().IsSet());
}

TEST_F(CalculatorFormTest, RejectedElectricalLengthIsReportedButSynthesisGoesOn) {
  Type("eLengthEdit", "letters");
  form.synthesizeClick();
  ASSERT_EQ(
      messages.shown,
      (std::vector<ShownMessage>{{"Electrical Length parameter syntax error", MessageButton::Ok}}));
  // The previous electrical length, 1 degree, sets the physical length.
  EXPECT_DOUBLE_EQ(form.calc().length, 1.0 / form.calc().beta);

  // The flag stays set: the next click stops before the electrical length
  // is read...
  Type("eLengthEdit", "45");
  form.synthesizeClick();
  EXPECT_EQ(form.calc().eLength, 1.0);
  // ...until a physical field is left.
  form.LoadPhysical();
  form.synthesizeClick();
  EXPECT_EQ(form.calc().eLength, 45.0);
  EXPECT_DOUBLE_EQ(form.calc().length, 45.0 / form.calc().beta);
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(CalculatorFormTest, EngineRefusalShowsTheEngineText) {
  Type("widthEditM", "1");  // W/H = 0.01
  form.analyzeClick();
  EXPECT_EQ(messages.shown,
            (std::vector<ShownMessage>{{"Width is too small (W/H < .05)", MessageButton::Cancel}}));
  EXPECT_EQ(form.calc().imped, 50.0);
  EXPECT_EQ(Text("impedEdit"), "50");  // rewritten from the unchanged state
}

// An electrical length beyond the range of a double is a failure of the
// analysis, not a result: it reaches the window's error handling, and the
// stored electrical length and its field keep their values.
TEST_F(CalculatorFormTest, ElectricalLengthOverflowIsAnErrorNotAResult) {
  view.UnitsNamed("lengthUnit").index = 3;  // m
  Type("lengthEdit", "1e306");
  EXPECT_THROW(form.analyzeClick(), DerivedResultError);
  EXPECT_EQ(form.calc().eLength, 1.0);
  EXPECT_EQ(Text("eLengthEdit"), "1.0");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CalculatorFormTest, FailedSynthesisShowsTheEngineTextAndChangesNoDimension) {
  Type("impedEdit", "5000");
  Type("widthEditM", "100.0");
  form.synthesizeClick();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].button, MessageButton::Cancel);
  EXPECT_EQ(messages.shown[0].text.rfind("Unable to synthesize!", 0), 0u) << messages.shown[0].text;
  EXPECT_DOUBLE_EQ(form.calc().Dims(LineType::Microstrip).W, 100e-6);
  EXPECT_EQ(Text("widthEditM"), "100");
}

TEST_F(CalculatorFormTest, GroundedCpwAndSlotLineHideTheLossControls) {
  for (const int page : {3, 4}) {
    OpenPage(page);
    for (std::string_view control : kLossControls) EXPECT_FALSE(view.IsShown(control)) << control;
  }
  OpenPage(1);
  for (std::string_view control : kLossControls) EXPECT_TRUE(view.IsShown(control)) << control;
}

TEST_F(CalculatorFormTest, HiddenConductivityIsNeitherReadNorReported) {
  OpenPage(3);
  Type("condEdit", "junk");
  Type("lossTanEdit", "-1");
  form.LoadPhysical();
  form.analyzeClick();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(form.calc().cond, 4.1e7);
}

TEST(CalculatorFormStart, OnGroundedCpwPageLeavesConductivityAndLossTangentAtZero) {
  FakeView view;
  MessageRecorder messages;
  CalculatorForm form{view, messages};
  view.page = 3;
  form.tLineNoteBookChange(3);
  form.ReadAllEntriesSilently();
  EXPECT_EQ(form.calc().cond, 0.0);
  EXPECT_EQ(form.calc().lossTan, 0.0);
  EXPECT_EQ(form.calc().er, 12.9);
}

TEST_F(CalculatorFormTest, UnitChangeRedisplaysTheStoredValuesWithoutReading) {
  Type("widthEditM", "250");                // typed, not yet read
  view.UnitsNamed("widthUnitM").index = 4;  // mil
  form.PhysUnitChanged();
  EXPECT_EQ(Text("widthEditM"), "3.937008");
  EXPECT_EQ(Text("freqEdit"), "10");
  EXPECT_TRUE(messages.shown.empty());

  view.UnitsNamed("betaUnit").index = 9;  // rad/m
  form.calc().beta = 1.0;
  form.UpdateElectrical();
  EXPECT_EQ(Text("betaEdit"), "0.01745329");
}

TEST_F(CalculatorFormTest, BadImpedanceIsNeverReported) {
  Type("impedEdit", "fifty");
  form.LoadElectrical();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(form.calc().imped, 50.0);
}

}  // namespace
}  // namespace linecalc
