#include "calculator/lines/plot_operating_point.h"

#include <gtest/gtest.h>

#include "calculator/lines/plot_curves.h"
#include "calculator_fixtures.h"

namespace linecalc {
namespace {

using testing::Fr4Microstrip;

// The operating point lies on the curves: a plot whose last point is the
// line's own frequency or width ends at it, in the setup's units.
TEST(PlotOperatingPointTest, LiesOnTheCurvesInTheSetupsUnits) {
  const KCalculator calc = Fr4Microstrip();  // 0.3 mm wide, at 2.4 GHz
  PlotSetup byFrequency;
  byFrequency.frequency = {1000.0, 2400.0, 2};  // MHz
  byFrequency.lossUnitIndex = 2;                // dB/cm
  PlotSetup byWidth;
  byWidth.variable = ResponseVariable::Dimension;
  byWidth.dimension = {0.1, 0.3, 1};  // mm
  byWidth.roughness = {RoughnessModel::Groiss, 2e-6};
  for (const PlotSetup& setup : {byFrequency, byWidth}) {
    const PlotCurves curves = ComputePlotCurves(LineType::Microstrip, calc, setup);
    const std::optional<PlotOperatingPoint> point =
        OperatingPoint(LineType::Microstrip, calc, setup);
    ASSERT_TRUE(point);
    EXPECT_DOUBLE_EQ(point->x, curves.x.back());
    EXPECT_DOUBLE_EQ(point->z0, curves.z0.back());
    EXPECT_DOUBLE_EQ(point->eeff, curves.eeff.back());
    EXPECT_DOUBLE_EQ(point->loss, curves.loss.back());
  }
}

TEST(PlotOperatingPointTest, NoneForALineTheEngineRefuses) {
  KCalculator calc = Fr4Microstrip();
  calc.Dims(LineType::Microstrip).W = 1e-6;  // W/H far below the model's range
  EXPECT_FALSE(OperatingPoint(LineType::Microstrip, calc, PlotSetup{}));
}

}  // namespace
}  // namespace linecalc
