#include "calculator/lines/line_response.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculator/core/engine_units.h"
#include "calculator/lines/engine_calls.h"
#include "calculator_fixtures.h"

namespace linecalc {
namespace {

using testing::LossyLaminate;

// The engine's own analysis at the values of `calc`.
EngineAnswer Engine(LineType type, const KCalculator& calc) {
  return CallAnalysisExport(type, EngineInputs(type, calc), calc);
}

const Roughness kHammerstad{RoughnessModel::Hammerstad, 1.5e-6};

TEST(LineResponseTest, SmoothConductorGivesExactlyTheEngineNumbers) {
  const KCalculator calc = LossyLaminate();
  for (const LineType type : {LineType::Microstrip, LineType::Cpw}) {
    const LinePoint point = EvaluateLine(type, calc, Roughness{});
    const EngineAnswer engine = Engine(type, calc);
    ASSERT_TRUE(point.ok) << point.message;
    ASSERT_EQ(engine.code, 0);
    EXPECT_EQ(point.values.z0, engine.outputs.z0);
    EXPECT_EQ(point.values.eeff, engine.outputs.eeff);
    EXPECT_EQ(point.values.loss, LossPerInchToPerMetre(engine.outputs.loss));
    EXPECT_EQ(point.values.roughnessFactor, 1.0);
  }
}

TEST(LineResponseTest, RoughnessScalesTheConductorLossAlone) {
  const KCalculator calc = LossyLaminate();
  KCalculator lossFree = calc;
  lossFree.lossTan = 0.0;
  const double factor = RoughnessFactor(RoughnessModel::Hammerstad, calc.freq, 1.5e-6, calc.cond);
  ASSERT_GT(factor, 1.2);

  for (const LineType type : {LineType::Microstrip, LineType::Stripline, LineType::Cpw}) {
    SCOPED_TRACE(static_cast<int>(type));
    const LinePoint rough = EvaluateLine(type, calc, kHammerstad);
    const LinePoint roughConductorOnly = EvaluateLine(type, lossFree, kHammerstad);
    const LinePoint smooth = EvaluateLine(type, calc, Roughness{});
    const LinePoint smoothConductorOnly = EvaluateLine(type, lossFree, Roughness{});
    ASSERT_TRUE(rough.ok && roughConductorOnly.ok && smooth.ok && smoothConductorOnly.ok)
        << rough.message;

    EXPECT_EQ(rough.values.roughnessFactor, factor);
    // Impedance and effective dielectric constant stay the engine's.
    EXPECT_EQ(rough.values.z0, smooth.values.z0);
    EXPECT_EQ(rough.values.eeff, smooth.values.eeff);
    // The conductor loss grows by the factor; the dielectric loss is unchanged.
    EXPECT_DOUBLE_EQ(roughConductorOnly.values.loss, factor * smoothConductorOnly.values.loss);
    const double dielectric = smooth.values.loss - smoothConductorOnly.values.loss;
    ASSERT_GT(dielectric, 0.0);
    EXPECT_NEAR(rough.values.loss - roughConductorOnly.values.loss, dielectric, 1e-12 * dielectric);
  }
}

TEST(LineResponseTest, RefusedPointsCarryTheEngineMessageAndTheOthersGoOn) {
  const KCalculator calc = LossyLaminate();
  const double freqs[] = {1e9, 1e12, 3e9};
  const std::vector<LinePoint> points = EvaluateLineResponse(
      LineType::Microstrip, calc, ResponseVariable::Frequency, freqs, kHammerstad);
  ASSERT_EQ(points.size(), 3u);
  KCalculator refused = calc;
  refused.freq = 1e12;
  const EngineAnswer engine = Engine(LineType::Microstrip, refused);
  ASSERT_NE(engine.code, 0);

  EXPECT_TRUE(points[0].ok);
  EXPECT_FALSE(points[1].ok);
  EXPECT_EQ(points[1].message, engine.message);
  EXPECT_TRUE(points[2].ok);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(points[i].x, freqs[i]);
  EXPECT_GT(points[2].values.loss, points[0].values.loss);
}

TEST(LineResponseTest, DimensionVariesTheWidthOrTheGap) {
  const KCalculator calc = LossyLaminate();
  struct Case {
    LineType type;
    double LineDims::*dimension;
    double value;
  };
  for (const Case& c : {Case{LineType::Microstrip, &LineDims::W, 0.5e-3},
                        Case{LineType::Cpw, &LineDims::G, 40e-6}}) {
    const double xs[] = {c.value};
    const LinePoint point =
        EvaluateLineResponse(c.type, calc, ResponseVariable::Dimension, xs, Roughness{}).front();
    KCalculator direct = calc;
    direct.Dims(c.type).*c.dimension = c.value;
    const EngineAnswer engine = Engine(c.type, direct);
    ASSERT_TRUE(point.ok) << point.message;
    EXPECT_EQ(point.values.z0, engine.outputs.z0);
    EXPECT_NE(point.values.z0, Engine(c.type, calc).outputs.z0);
  }
}

TEST(LineResponseTest, UnconvertibleInputsGiveTheEvaluationError) {
  KCalculator calc = LossyLaminate();
  calc.Dims(LineType::Microstrip).H = 0.0;
  const LinePoint point = EvaluateLine(LineType::Microstrip, calc, kHammerstad);
  EXPECT_FALSE(point.ok);
  EXPECT_EQ(point.message, kEvaluationErrorText);
}

TEST(LineResponseTest, SpacedPointsKeepTheirEnds) {
  EXPECT_EQ(SpacedPoints(1.0, 2.0, 0, false), std::vector<double>{});
  EXPECT_EQ(SpacedPoints(3.0, 5.0, 1, true), std::vector<double>{3.0});
  EXPECT_EQ(SpacedPoints(1.0, 2.0, 5, false), (std::vector<double>{1.0, 1.25, 1.5, 1.75, 2.0}));

  const std::vector<double> log = SpacedPoints(1e6, 1e10, 5, true);
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log.front(), 1e6);
  EXPECT_EQ(log.back(), 1e10);
  for (std::size_t i = 1; i < log.size(); ++i) EXPECT_NEAR(log[i] / log[i - 1], 10.0, 1e-12);
}

}  // namespace
}  // namespace linecalc
