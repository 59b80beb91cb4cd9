/*
 * Pins the conversion from metre-based inputs to the inch-based values of EngineUnits, and the
 * helpers that convert results back. Inputs whose conversion gives no usable finite number must
 * end in EngineUnitsError.
 */
#include "calculator/core/engine_units.h"

#include <gtest/gtest.h>

namespace linecalc {
namespace {

TEST(EngineUnitsTest, MicrostripDimensionsReachTheEngineInInches) {
  // 100e-6 m / 0.0254 gives h = 0.003937 in; conductivity is per length, so it is multiplied:
  // 41000000 * 0.0254 = 1041400.
  const EngineUnits units = ToEngineUnits(100e-6, 0.0, 100e-6, 1e-6, 41000000.0);
  EXPECT_EQ(units.u, 1.0);
  EXPECT_DOUBLE_EQ(units.h, 0.003937007874015748);
  EXPECT_DOUBLE_EQ(units.t, 3.937007874015748e-05);
  EXPECT_DOUBLE_EQ(units.sigma, 1041400.0);
}

TEST(EngineUnitsTest, GapIsGivenInInchesAndFirstOverHeightAsRatio) {
  const EngineUnits units = ToEngineUnits(50e-6, 10e-6, 200e-6, 0.0, 0.0);
  EXPECT_DOUBLE_EQ(units.g, 0.00039370078740157485);
  EXPECT_DOUBLE_EQ(units.u, 0.25);
  EXPECT_EQ(units.t, 0.0);
}

TEST(EngineUnitsTest, ConversionsBackIntoBaseUnits) {
  EXPECT_EQ(LossPerInchToPerMetre(1.0), 39.37007874015748);
  EXPECT_DOUBLE_EQ(LossPerInchToPerMetre(0.1), 3.937007874015748);
  EXPECT_DOUBLE_EQ(InchesToMetres(0.001), 2.54e-5);
  const double beta = DegPerMetre(4.0, 10e9);
  // 360 degrees * 10e9 Hz * sqrt(4) / 299792458 m/s gives 24016.61 degrees per metre.
  EXPECT_DOUBLE_EQ(beta, 24016.6110329278);
  EXPECT_DOUBLE_EQ(beta * 0.001, 24.0166110329278);
}

TEST(EngineUnitsTest, RefusesValuesTheEngineCannotTake) {
  // The state starts all zero, so a height of 0 reaches here when no height
  // was ever read successfully.
  EXPECT_THROW(ToEngineUnits(0.0, 0.0, 0.0, 0.0, 0.0), EngineUnitsError);
  // The ratio 1e300 / 1e-300 overflows; below, 1e308 m is finite but 1e308 / 0.0254 inches is not.
  EXPECT_THROW(ToEngineUnits(1e300, 0.0, 1e-300, 0.0, 0.0), EngineUnitsError);
  EXPECT_THROW(ToEngineUnits(1.0, 1e308, 1.0, 0.0, 0.0), EngineUnitsError);
}

}  // namespace
}  // namespace linecalc
