// The drivers take one line; the window hands them its open page's line and
// stores what they give back, so both ways give the same numbers.
#include <gtest/gtest.h>

#include "calculator/lines/analysis_driver.h"
#include "calculator/lines/engine_results.h"
#include "calculator/lines/guarded_analysis.h"
#include "calculator/lines/line_response.h"
#include "calculator/lines/page_line.h"
#include "calculator/lines/synthesis_driver.h"
#include "calculator_fixtures.h"

namespace linecalc {
namespace {

using testing::LossyLaminate;

const Roughness kGroiss{RoughnessModel::Groiss, 2e-6};

TEST(OneLineTest, PageStateAndOneLineGiveTheSameAnalysisAndSynthesis) {
  for (const LineType type : {LineType::Microstrip, LineType::Stripline, LineType::Cpw}) {
    KCalculator calc = LossyLaminate();
    calc.imped = 50.0;
    calc.eLength = 90.0;
    const Line line = LineOf(type, calc);

    LineResults analysed;
    ASSERT_EQ(AnalyseOneLine(line, analysed).code, 0);
    KCalculator page = calc;
    ASSERT_EQ(AnalyseWithEngine(type, page).code, 0);
    EXPECT_EQ(page.imped, analysed.z0);
    EXPECT_EQ(page.loss, analysed.loss);
    EXPECT_EQ(page.beta, analysed.beta);
    EXPECT_EQ(page.eLength, analysed.eLength);

    LineResults found;
    ASSERT_EQ(SynthesizeOneLine(line, found).code, 0);
    page = calc;
    ASSERT_EQ(SynthesizeWithEngine(type, page).code, 0);
    EXPECT_EQ(page.Dims(type).*SolvedMember(type), found.dims.*SolvedMember(type));
    EXPECT_EQ(page.length, found.length);
    EXPECT_EQ(found.z0, 50.0);
    EXPECT_EQ(found.dims.H, line.dims.H);  // only the solved dimension changes
  }
}

TEST(OneLineTest, RefusalLeavesTheResultsAlone) {
  Line line = LineOf(LineType::Microstrip, LossyLaminate());
  line.dims.W = 1e-9;  // far below the model's W/H range
  LineResults results;
  results.z0 = 7.0;
  const EngineAnswer refused = AnalyseOneLine(line, results);
  EXPECT_NE(refused.code, 0);
  EXPECT_EQ(refused.message, "Width is too small (W/H < .05)");
  EXPECT_EQ(results.z0, 7.0);
  EXPECT_EQ(GuardedAnalysis(line).message, refused.message);
}

// The rough loss from an analysis already made: a smooth conductor and a
// loss-free substrate need no further engine call, a lossy substrate one.
TEST(OneLineTest, RoughLossNeedsAtMostOneFurtherEngineCall) {
  Line line = LineOf(LineType::Microstrip, LossyLaminate());
  const RoughLoss smooth = RoughConductorLoss(line, 3.0, Roughness{});
  EXPECT_EQ(smooth.loss, 3.0);
  EXPECT_EQ(smooth.factor, 1.0);

  // Without a dielectric loss the given loss is all conductor loss: it is
  // scaled as given, whatever the engine would say.
  line.lossTan = 0.0;
  const RoughLoss conductorOnly = RoughConductorLoss(line, 3.0, kGroiss);
  ASSERT_TRUE(conductorOnly.ok);
  EXPECT_GT(conductorOnly.factor, 1.0);
  EXPECT_EQ(conductorOnly.loss, conductorOnly.factor * 3.0);

  line.lossTan = 0.02;
  LineResults analysed;
  ASSERT_EQ(AnalyseOneLine(line, analysed).code, 0);
  const RoughLoss rough = RoughConductorLoss(line, analysed.loss, kGroiss);
  const LinePoint point = EvaluateLine(line, kGroiss);
  ASSERT_TRUE(rough.ok && point.ok);
  EXPECT_EQ(rough.loss, point.values.loss);
  EXPECT_EQ(rough.factor, point.values.roughnessFactor);
}

}  // namespace
}  // namespace linecalc
