// The current density kept by the loss solve: 1 A in the signal, and the
// Joule loss of the picture's currents equal to the resistance the
// impedance extraction gives (P = R I^2).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fields/losses.h"

namespace fields::testing {
namespace {

constexpr double kWidth = 0.35e-3, kThickness = 35e-6;

CrossSection CurrentMicrostrip() {
  CrossSection s;
  s.layers = {{0.2e-3, 4.3, 0.02}};
  Conductor trace;
  trace.x = -kWidth / 2;
  trace.y = 0.2e-3;
  trace.width = kWidth;
  trace.thickness = kThickness;
  s.conductors = {trace};
  return s;
}

double AreaOf(const CurrentDensity& j, std::size_t t) {
  const auto& [a, b, c] = j.triangles[t];
  const Point p = j.points[a], q = j.points[b], r = j.points[c];
  return 0.5 * std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
}

bool InTrace(const CurrentDensity& j, std::size_t t) {
  const Point p = j.points[j.triangles[t][0]];
  return p.y >= 0.2e-3 - 1e-12;
}

LossSolution SolveWithCurrent(double frequency) {
  LossOptions options;
  options.accuracy = Accuracy::Fast;
  options.keepCurrent = true;
  return SolveLosses(CurrentMicrostrip(), {frequency}, options).front();
}

// Keeping the current changes no number, solved or interpolated.
TEST(LossCurrent, KeptOnRequestForTheFirstFrequencyOnly) {
  for (bool interpolate : {false, true}) {
    LossOptions options;
    options.accuracy = Accuracy::Fast;
    options.interpolate = interpolate;
    const std::vector<LossSolution> plain = SolveLosses(CurrentMicrostrip(), {1.3e6, 1e7}, options);
    EXPECT_FALSE(plain[0].current);
    options.keepCurrent = true;
    const std::vector<LossSolution> both = SolveLosses(CurrentMicrostrip(), {1.3e6, 1e7}, options);
    EXPECT_TRUE(both[0].current);
    EXPECT_FALSE(both[1].current);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(both[k].r.values, plain[k].r.values) << interpolate;
      EXPECT_EQ(both[k].l.values, plain[k].l.values) << interpolate;
    }
  }
}

TEST(LossCurrent, UniformOverTheTraceAtDc) {
  const CurrentDensity j = *SolveWithCurrent(0).current;
  ASSERT_EQ(j.triangles.size(), j.magnitude.size());
  double current = 0;
  for (std::size_t t = 0; t < j.triangles.size(); ++t) {
    if (!InTrace(j, t)) continue;
    EXPECT_NEAR(j.magnitude[t] * kWidth * kThickness, 1, 1e-9);
    current += j.magnitude[t] * AreaOf(j, t);
  }
  EXPECT_NEAR(current, 1, 1e-9);
}

// The Joule loss of the drawn currents, sum |J|^2 / sigma over the
// conductors, is the power R |I|^2 / 1 of the extracted resistance.
TEST(LossCurrent, JouleLossEqualsTheResistance) {
  for (double frequency : {0.0, 1e8, 1e10}) {
    const LossSolution s = SolveWithCurrent(frequency);
    const CurrentDensity& j = *s.current;
    double power = 0;
    for (std::size_t t = 0; t < j.triangles.size(); ++t)
      power += j.magnitude[t] * j.magnitude[t] / kCopperConductivity * AreaOf(j, t);
    EXPECT_NEAR(power, s.r(0, 0), 0.05 * s.r(0, 0)) << frequency << " Hz";
  }
}

TEST(LossCurrent, CrowdsIntoTheSkinAtHighFrequency) {
  const CurrentDensity j = *SolveWithCurrent(1e10).current;
  double least = INFINITY, most = 0;
  for (std::size_t t = 0; t < j.triangles.size(); ++t) {
    if (!InTrace(j, t)) continue;
    least = std::min(least, j.magnitude[t]);
    most = std::max(most, j.magnitude[t]);
  }
  // The skin depth (0.66 um) is a fiftieth of the thickness: the core
  // carries next to nothing.
  EXPECT_GT(most, 1e3 * least);
}

}  // namespace
}  // namespace fields::testing
