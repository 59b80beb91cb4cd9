#include "search_intervals.h"

namespace pravelt {
namespace {

using T = TrappingDouble;

// Tolerance of a solved width or gap ratio; the gaps in inches use it times h.
constexpr double kRatioTolerance = 1e-8;

constexpr double kMicrostripMinWidthRatio = 0.05;
constexpr double kMicrostripMaxWidthRatio = 20;
constexpr double kMicrostripThicknessToWidth = 2;  // W at least 2T

constexpr double kStriplineMinWidthRatio = 0.1;
constexpr double kStriplineMaxWidthRatio = 10;
constexpr double kStriplineThicknessToWidth = 2.5;  // W at least 2.5T

constexpr double kVacuumPermeability = 1.256637061435917e-6;  // H/m
constexpr double kVacuumPermittivity = 8.854185e-12;          // F/m
constexpr double kMetresPerInch = 0.0254;
constexpr double kCpwMinGapPerWidth = 100;  // G at least W/100

constexpr double kGroundedCpwThicknessToGap = 5;  // G at least 5T
constexpr double kGroundedCpwHeightToMaxGap = 5;  // G at most H/5

constexpr double kSlotHighRangeEr = 9.8;
constexpr double kSlotHighRangeMinGapRatio = 0.02;
constexpr double kSlotLowerRangesMinGapRatio = 0.0015;
constexpr double kSlotMaxGapRatio = 1;

}  // namespace

SearchInterval microstripSearchInterval(T h, T t) {
  const T thicknessLimit = kMicrostripThicknessToWidth * t / h;
  const T x1 = larger(kMicrostripMinWidthRatio, thicknessLimit);
  return {x1.value(), kMicrostripMaxWidthRatio, kRatioTolerance};
}

SearchInterval striplineSearchInterval(T h, T t) {
  const T thicknessLimit = kStriplineThicknessToWidth * t / h;
  const T x1 = larger(kStriplineMinWidthRatio, thicknessLimit);
  return {x1.value(), kStriplineMaxWidthRatio, kRatioTolerance};
}

SearchInterval cpwSearchInterval(T u, T h, T er, T f) {
  const T x1 = u * h / kCpwMinGapPerWidth;

  // Speed of a wave in the dielectric, m/s.
  const T v = 1 / sqrt(kVacuumPermeability * er * kVacuumPermittivity);
  // Gap at which W + 2G is a tenth of the wavelength v/f (W = u h).
  const T gLambdaNumerator = v - 10 * f * u * h * kMetresPerInch;
  const T gLambdaMetres = gLambdaNumerator / (20 * f);
  const T gLambda = gLambdaMetres / kMetresPerInch;
  // Gap at which W + 2G is half the substrate height.
  const T gHeight = (0.5 - u) * h * 0.5;
  const T x2 = gHeight >= gLambda ? gLambda : gHeight;

  const T tol = kRatioTolerance * h;
  return {x1.value(), x2.value(), tol.value()};
}

SearchInterval groundedCpwSearchInterval(T u, T h, T t) {
  const T thicknessLimit = kGroundedCpwThicknessToGap * t;
  const T widthLimit = u * h / kCpwMinGapPerWidth;
  const T x1 = larger(thicknessLimit, widthLimit);
  const T x2 = h / kGroundedCpwHeightToMaxGap;
  const T tol = kRatioTolerance * h;
  return {x1.value(), x2.value(), tol.value()};
}

SearchInterval slotLineSearchInterval(T er) {
  const double x1 =
      er >= kSlotHighRangeEr ? kSlotHighRangeMinGapRatio : kSlotLowerRangesMinGapRatio;
  return {x1, kSlotMaxGapRatio, kRatioTolerance};
}

}  // namespace pravelt
