#include "slot_line.h"

#include <cmath>
#include <numbers>

#include "analysis_export.h"
#include "checked_math.h"
#include "pravelt.h"

namespace pravelt {
namespace {

namespace cm = checked;

// Stored limits: each sits just beyond the number its message quotes.
constexpr double kMaximumEr = 20.0;
constexpr double kMinimumEr = 2.2;
constexpr double kMaximumGapRatio = 1.000000000001;
constexpr double kHighRangeMinimumGapRatio = 0.01999999999999;
constexpr double kHighRangeMinimumHeightInWavelengths = 0.01;
constexpr double kLowerRangesMinimumGapRatio = 0.001499999999999;
constexpr double kLowerRangesMinimumHeightInWavelengths = 0.006;
constexpr double kLowerRangesMaximumHeightInWavelengths = 0.06;

// The high range uses its second set of expressions from this G/H on.
constexpr double kHighRangeWideSlotRatio = 0.2;

constexpr const char* kInternalErrorMessage = "Internal slot line error! Try different parameters";
constexpr const char* kHeightTooSmall = "Height is too small relative to a wavelength";
constexpr const char* kHeightTooLarge = "Height is too large relative to a wavelength";

// Common checks, before any output is written.
bool rejectMaterialOrGap(double u, double er) {
  return rejectIf(er > kMaximumEr, "Dielectric constant is too large (Er > 20)") ||
         rejectIf(er < kMinimumEr, "Dielectric constant too small (Er < 2.2)") ||
         rejectIf(u > kMaximumGapRatio, "Gap is too large (G/H > 1)");
}

// High range: the substrate must stay below a quarter of the dielectric
// wavelength, that is the frequency below the cutoff h/D marks.
bool rejectHighRangeWindow(double u, double hl, double h, double d) {
  return rejectIf(u < kHighRangeMinimumGapRatio, "Gap is too small (G/H < 0.02)") ||
         rejectIf(hl < kHighRangeMinimumHeightInWavelengths, kHeightTooSmall) ||
         rejectIf(h / d < hl, kHeightTooLarge);
}

bool rejectLowerRangesWindow(double u, double hl) {
  return rejectIf(u < kLowerRangesMinimumGapRatio, "Gap is too small (G/H < 0.0015)") ||
         rejectIf(hl < kLowerRangesMinimumHeightInWavelengths, kHeightTooSmall) ||
         rejectIf(hl > kLowerRangesMaximumHeightInWavelengths, kHeightTooLarge);
}

}  // namespace

SlotLineRange slotLineRange(double er) {
  if (er >= kSlotHighRangeEr) return SlotLineRange::High;
  if (er >= kSlotMiddleRangeEr) return SlotLineRange::Middle;
  return SlotLineRange::Low;
}

// Garg and Gupta's expressions for er >= 9.8, with the decimal logarithms
// turned into natural ones (0.4343 turns ln(100 u) back into a decimal one).
SlotLineFit slotLineHighRangeFit(double u, double er, double hl) {
  const double L = cm::log(er);
  const double H100 = 100 * hl;
  if (u < kHighRangeWideSlotRatio) {
    const double p = 0.923 - 0.1946 * L + 0.2 * u - (0.126 * u + 0.02041) * cm::log(H100);
    const double A1 = 11.4 - 2.636 * L - H100;
    const double z0 = 72.62 - 15.28 * L + 50 * (u - 0.02) * (u - 0.1) / u +
                      0.4343 * cm::log(100 * u) * (44.28 - 8.503 * L) -
                      (0.139 * L - 0.11 + u * (0.4647 * L + 1.44)) * (A1 * A1);
    return {p, z0};
  }
  const double p = 0.987 - 0.2098 * L + (0.111 - 0.0022 * er) * u -
                   (0.0408 * u + 0.0525 - 0.00139 * er) * cm::log(H100);
  const double A2 = 10.25 - 2.171 * L + u * (2.1 - 0.617 * L) - H100;
  const double z0 = 113.19 - 23.256 * L + 1.25 * u * (114.59 - 22.531 * L) +
                    20 * (u - 0.2) * (1 - u) -
                    (0.15 + 0.0999 * L + u * (0.899 * L - 0.79)) * (A2 * A2);
  return {p, z0};
}

// Fitted expressions for 3.8 <= er < 9.8 (slot width w = u hl in wavelengths).
SlotLineFit slotLineMiddleRangeFit(double u, double er, double hl) {
  const double L = cm::log(er);
  const double H100 = 100 * hl;
  const double w = u * hl;
  const double B = 4.6 - 3.65 / (er * er * cm::sqrt(w) * (9.6 - 100 * w));
  const double p = 0.9217 - 0.277 * L + 0.0322 * u / (u + 0.435) - 0.01 * cm::log(hl) * B;
  const double z0 = 73.6 - 2.15 * er + (638.9 - 31.37 * er) * cm::pow(w, 0.6) +
                    (36.23 * cm::sqrt(er * er + 41) - 255) * u / (u + 0.876 * er - 2) +
                    0.51 * (er + 2.12) * u * cm::log(H100) - 0.753 * er * hl / cm::sqrt(w);
  return {p, z0};
}

// Fitted expressions for 2.2 <= er < 3.8.
SlotLineFit slotLineLowRangeFit(double u, double er, double hl) {
  const double L = cm::log(er);
  const double H100 = 100 * hl;
  const double w = u * hl;
  const double p = 1.045 - 0.365 * L + 6.3 * u * cm::pow(er, 0.945) / (238.64 + 100 * u) -
                   (0.148 - 8.81 * (er + 0.95) / (100 * er)) * cm::log(hl);
  const double z0 = 60 + 3.69 * cm::sin((er - 2.22) * std::numbers::pi / 2.36) +
                    133.5 * cm::log(10 * er) * cm::sqrt(w) +
                    2.81 * (1 - 0.011 * er * (4.48 + L)) * u * cm::log(H100) +
                    131.1 * (1.028 - L) * cm::sqrt(hl) +
                    12.48 * (1 + 0.18 * L) * u / cm::sqrt(er - 2.06 + 0.85 * (u * u));
  return {p, z0};
}

std::int16_t analyseSlotLine(double u, double h, double er, double f, const SlotLineOutputs& out) {
  f = std::fabs(f);
  if (f < kSlotMinimumFrequency) f = kSlotMinimumFrequency;
  if (rejectMaterialOrGap(u, er)) return kRejected;

  const double lambda0 = kSlotSpeedOfLightInches / f;
  const double hl = h / lambda0;
  // Cutoff of the first higher-order mode: the substrate a quarter of the
  // dielectric wavelength thick.
  const double D = 4 * h * cm::sqrt(er - 1);
  storeOutput(out.fc, kSlotSpeedOfLightInches / D);

  u = std::fabs(u);
  storeOutput(out.loss, 0.0);

  SlotLineFit fit{};
  switch (slotLineRange(er)) {
    case SlotLineRange::High:
      if (rejectHighRangeWindow(u, hl, h, D)) return kRejected;
      fit = slotLineHighRangeFit(u, er, hl);
      break;
    case SlotLineRange::Middle:
      if (rejectLowerRangesWindow(u, hl)) return kRejected;
      fit = slotLineMiddleRangeFit(u, er, hl);
      break;
    case SlotLineRange::Low:
      if (rejectLowerRangesWindow(u, hl)) return kRejected;
      fit = slotLineLowRangeFit(u, er, hl);
      break;
  }

  storeOutput(out.z0, fit.z0);
  storeOutput(out.lambdaS, fit.p * lambda0);
  storeOutput(out.eeff, 1 / (fit.p * fit.p));
  return kSuccess;
}

}  // namespace pravelt

extern "C" PRAVELT_API int16_t SLOT(double u, double h, double t, double er, double tand, double f,
                                    double sigma, double* loss, double* z0, double* eeff,
                                    double* fc, double* lambdaS) {
  // The slot line reports no loss: thickness, loss tangent and conductivity
  // are accepted and not used.
  (void)t;
  (void)tand;
  (void)sigma;
  return pravelt::runAnalysisExport(pravelt::kInternalErrorMessage, [&] {
    return pravelt::analyseSlotLine(u, h, er, f, {loss, z0, eeff, fc, lambdaS});
  });
}
