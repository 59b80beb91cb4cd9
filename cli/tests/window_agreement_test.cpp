// The command line and the window compute the same numbers: each line type
// analysed and synthesized from the first-start values by both drivers.
#include <gtest/gtest.h>

#include <string>

#include "calculator/lines/analysis_driver.h"
#include "calculator/lines/synthesis_driver.h"
#include "cli/line_case.h"

namespace pravelt_cli {
namespace {

class RecordingSink : public linecalc::MessageSink {
 public:
  void ShowError(std::string_view text, linecalc::MessageButton) override { shown += text; }
  std::string shown;
};

linecalc::KCalculator CalculatorOf(const LineInputs& in) {
  linecalc::KCalculator calc;
  linecalc::LineDims& dims = calc.Dims(in.type);
  dims.W = in.width;
  dims.G = in.gap;
  dims.H = in.height;
  dims.T = in.type == LineType::SlotLine ? 0.0 : in.thickness;
  calc.freq = in.freq;
  calc.cond = in.cond;
  calc.length = in.length;
  calc.lossTan = in.tand;
  calc.er = in.er;
  calc.imped = in.z0;
  calc.eLength = in.eLength;
  return calc;
}

class WindowAgreement : public testing::TestWithParam<LineType> {};

TEST_P(WindowAgreement, Analysis) {
  LineCase lineCase;
  lineCase.type = GetParam();
  const LineInputs in = ToLineInputs(lineCase);
  LineResults results;
  ASSERT_TRUE(AnalyseLine(in, results).ok);

  linecalc::KCalculator calc = CalculatorOf(in);
  RecordingSink sink;
  linecalc::RunAnalysis(in.type, calc, sink);
  ASSERT_EQ(sink.shown, "");
  EXPECT_EQ(results.z0, calc.imped);
  EXPECT_EQ(results.eeff, calc.eff);
  EXPECT_EQ(results.loss, calc.loss);
  EXPECT_EQ(results.beta, calc.beta);
  EXPECT_EQ(results.eLength, calc.eLength);
}

TEST_P(WindowAgreement, Synthesis) {
  LineCase lineCase;
  lineCase.type = GetParam();
  lineCase.mode = Mode::Synthesis;
  LineInputs in = ToLineInputs(lineCase);
  in.eLength = 90.0;
  LineResults results;
  ASSERT_TRUE(SynthesizeLine(in, results).ok);

  linecalc::KCalculator calc = CalculatorOf(in);
  RecordingSink sink;
  linecalc::RunSynthesis(in.type, calc, sink);
  ASSERT_EQ(sink.shown, "");
  EXPECT_EQ(results.width, in.type == LineType::SlotLine ? in.width : calc.Dims(in.type).W);
  EXPECT_EQ(results.gap, calc.Dims(in.type).G);
  EXPECT_EQ(results.length, calc.length);
  EXPECT_EQ(results.eeff, calc.eff);
  EXPECT_EQ(results.loss, calc.loss);
  EXPECT_EQ(results.beta, calc.beta);
}

INSTANTIATE_TEST_SUITE_P(LineTypes, WindowAgreement,
                         testing::Values(LineType::Microstrip, LineType::Stripline, LineType::Cpw,
                                         LineType::GroundedCpw, LineType::SlotLine));

}  // namespace
}  // namespace pravelt_cli
