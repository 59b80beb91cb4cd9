#include "microstrip.h"

#include <cmath>
#include <numbers>

#include "analysis_export.h"
#include "checked_math.h"
#include "fault_guard.h"
#include "last_call_cache.h"
#include "pravelt.h"

namespace pravelt::microstrip {
namespace {

constexpr double pi = std::numbers::pi;

constexpr const char* kInternalErrorMessage = "Internal microstrip error! Try different parameters";

constexpr double kGigahertzPerHertz = 1e-9;
// Free-space wavelength in inches times the frequency in gigahertz.
constexpr double kWavelengthInchGigahertz = 11.81;
// Below these the strip counts as infinitely thin, the frequency as zero and
// the conductor as perfect (siemens per inch).
constexpr double kThinStripThickness = 1e-9;
constexpr double kLowestFrequencyGigahertz = 1e-12;
constexpr double kPerfectConductivity = 1e12;

// 1 + ln 4, rounded to four decimals, of the thickness correction.
constexpr double kOnePlusLnFour = 2.3863;
// Permeability of free space in henry per inch, times 1e9 for gigahertz.
constexpr double kPermeabilityHenryPerInchGigahertz = 31.9186;
constexpr double kDecibelsPerNeper = 8.686;
// Conductor-loss branch points on the width ratio: 1/(2 pi) and 2.
constexpr double kNarrowStripWidthRatio = 0.15915494309189535;
constexpr double kWideStripWidthRatio = 2;
// 2 pi e, of the wide-strip conductor loss.
constexpr double kTwoPiE = 17.079468445347132;
// Width ratio above which the dispersion fit uses fixed coefficients.
constexpr double kDispersionWideStripWidthRatio = 0.4;

double square(double x) { return x * x; }

// Surface resistance of the strip in ohms at fG gigahertz.
double surfaceResistance(double fG, double sigma) {
  return checked::sqrt(pi * fG * kPermeabilityHenryPerInchGigahertz / sigma);
}

// Validity checks on the arguments as passed, in order; true when one failed
// (its message is then stored).
bool rejectsInputs(double u, double h, double t, double er, double f) {
  if (rejectIf(u < kMinWidthRatio, "Width is too small (W/H < .05)")) return true;
  if (rejectIf(u > kMaxWidthRatio, "Width is too large (W/H > 20)")) return true;
  if (rejectIf(h / kHalfThicknessDivisor < t, "Line is too thick (T > H/2)")) return true;
  if (rejectIf(u * h / kHalfThicknessDivisor < t, "Line is too thick (T > W/2)")) return true;
  if (rejectIf(f > kMaxFrequency, "Frequency is too high (F > 70 GHz)")) return true;
  return rejectIf(er > kMaxDielectricConstant, "Dielectric constant is too high (Er > 16)");
}

// The frequency-independent part of the line.
struct StaticLine {
  double u1;    // thickness-corrected width ratio
  double z0;    // impedance
  double eeff;  // effective dielectric constant
};

// The static line of the last call on this thread, reused by the next call
// of a frequency sweep.
thread_local LastCallCache<4, StaticLine> lastStaticLine;

// Hammerstad-Jensen's static line, writing the effective dielectric constant
// and then the impedance as it computes them.
StaticLine computeStaticLine(double u, double t, double h, double er, const LineOutputs& out) {
  const double u1 = thicknessCorrectedWidthRatio(u, t, h);
  const double z01 = airImpedance(u1);
  const double eeff = effectiveDielectricConstant(u, t, h, er);
  storeOutput(out.eeff, eeff);
  const double z0 = z01 / checked::sqrt(eeff);
  storeOutput(out.z0, z0);
  return {u1, z0, eeff};
}

// The static line, from the last call's when its arguments were the same.
// A line is kept only when no fault flag has been raised since the export
// began, so that a reused one stands for a computation without faults.
StaticLine staticLine(double u, double t, double h, double er, const LineOutputs& out) {
  const LastCallCache<4, StaticLine>::Arguments arguments{u, t, h, er};
  const unsigned control = floatingPointControl();
  if (const StaticLine* known = lastStaticLine.find(arguments, control)) {
    storeOutput(out.eeff, known->eeff);
    storeOutput(out.z0, known->z0);
    return *known;
  }
  const StaticLine line = computeStaticLine(u, t, h, er, out);
  if (!processorFaultRaised()) lastStaticLine.store(arguments, control, line);
  return line;
}

}  // namespace

// Hammerstad-Jensen: the thickness widens the strip by a logarithmic term.
double thicknessCorrectedWidthRatio(double u, double t, double h) {
  if (t > kThinStripThickness) {
    const double spread = t / (pi * h);
    return u + spread * (kOnePlusLnFour - 0.5 * checked::log(square(t / h) + square(spread)));
  }
  return u;
}

// Hammerstad-Jensen: impedance of the air-filled line.
double airImpedance(double u1) {
  const double fringe = 6 + 0.2831853072 * checked::exp(-checked::pow(30.666 / u1, 0.7528));
  return 60 * checked::log(fringe / u1 + checked::sqrt(1 + square(2 / u1)));
}

// Hammerstad-Jensen: effective dielectric constant, with the thickness term.
// The fitted coefficients 0.0204082, 0.000369823, 0.053476 and 0.0001686414
// are 1/49, (1/52)^2, 1/18.7 and (1/18.1)^3.
double effectiveDielectricConstant(double u, double t, double h, double er) {
  if (!(er > kAirLikeDielectricConstant)) return 1;
  const double u2 = square(u);
  const double u4 = square(u2);
  const double a = 1 + 0.0204082 * checked::log((u4 + 0.000369823 * u2) / (u4 + 0.432)) +
                   0.053476 * checked::log(1 + 0.0001686414 * (u2 * u));
  const double b = 0.564 * checked::pow((er - 0.9) / (er + 3), 0.053);
  const double p = checked::pow(1 + 10 / u, -a * b) - 0.4412712 * (t / h) / checked::sqrt(u);
  return 0.5 * ((er + 1) + (er - 1) * p);
}

// Pucel-Masse-Hartwig conductor loss. The branches test the uncorrected
// width ratio, the formulas use the corrected one; the narrow branch uses the
// strip width u*h.
double conductorLoss(double u, double u1, double t, double h, double sigma, double fG, double z0) {
  if (t <= kThinStripThickness || sigma >= kPerfectConductivity ||
      fG <= kLowestFrequencyGigahertz) {
    return 0;
  }
  const double rs = surfaceResistance(fG, sigma);
  if (u < kNarrowStripWidthRatio) {
    const double p = 1 - square(u1 / 4);
    const double r = 1 + 1 / u1 + (checked::log(4 * pi * u * h / t) + t / (u * h)) / (pi * u1);
    return kDecibelsPerNeper * rs * p * r / (2 * pi * z0 * h);
  }
  const double q = 1 + 1 / u1 + (checked::log(2 * h / t) - t / h) / (pi * u1);
  if (u <= kWideStripWidthRatio) {
    const double p = 1 - square(u1 / 4);
    return kDecibelsPerNeper * rs * p * q / (2 * pi * z0 * h);
  }
  const double n = u1 + (u1 / pi) / (u1 / 2 + 0.94);
  const double d = u1 + (2 / pi) * checked::log(kTwoPiE * (u1 / 2 + 0.94));
  return kDecibelsPerNeper * rs * (n / square(d)) * q / (z0 * h);
}

// Dielectric loss through the filling factor.
double dielectricLoss(double er, double eeff, double tand, double fG) {
  if (fG <= kLowestFrequencyGigahertz || er <= 1) return 0;
  const double lambda0 = kWavelengthInchGigahertz / fG;
  return 27.3 * er * (eeff - 1) * tand / ((er - 1) * checked::sqrt(eeff) * lambda0);
}

// Frequency dispersion: the effective dielectric constant rises from its
// static value towards er above the characteristic frequency fp (gigahertz),
// and the impedance follows through the filling factor q.
QuasiStaticLine dispersionCorrected(double u, double h, double er, double fG,
                                    const QuasiStaticLine& line) {
  const double z0 = line.z0;
  const double eeff = line.eeff;
  const double fp = 0.015686 * z0 * checked::sqrt(er) / (h * checked::sqrt(eeff));
  const double x = fG / fp;
  const double ln02 = checked::log(0.2);
  double b = 0;
  double c = 0;
  if (u > kDispersionWideStripWidthRatio) {
    b = 1.06 + 0.3 * ln02;
    c = 0.45;
  } else {
    b = 0.5 + 1.4 * u + (0.156 + 0.536 * u) * ln02;
    c = 1.24 - 1.98 * u;
  }
  const double g = 1 + b * x + c * square(x);
  const double eeffF = er - (er - eeff) / g;
  const double q = (eeff - 1) / (er - 1);
  const double z0F =
      z0 *
      checked::sqrt(2 * (1 - q) / (eeffF - checked::sqrt(square(eeffF) - 4 * er * q * (1 - q))));
  return {z0F, eeffF};
}

std::int16_t analyse(std::int16_t flag, double u, double h, double t, double er, double tand,
                     double f, double sigma, const LineOutputs& out) {
  if (rejectsInputs(u, h, t, er, f)) return kRejected;

  t = std::fabs(t);
  h = std::fabs(h);
  u = std::fabs(u);
  tand = std::fabs(tand);
  sigma = std::fabs(sigma);
  if (er < 1) er = 1;
  // A substrate this close to air gets no dispersion correction. At or below
  // the limit the static eeff is exactly 1, where the correction would
  // divide by zero; hence "at or below", not only "below".
  const bool correctDispersion = flag != 0 && er > kAirLikeDielectricConstant;
  const double fG = f * kGigahertzPerHertz;

  // Quasi-static line (Hammerstad-Jensen).
  const StaticLine line = staticLine(u, t, h, er, out);
  const double u1 = line.u1;
  const double z0 = line.z0;
  const double eeff = line.eeff;

  // Losses, always from the static line.
  const double ac = conductorLoss(u, u1, t, h, sigma, fG, z0);
  const double ad = dielectricLoss(er, eeff, tand, fG);
  storeOutput(out.loss, ac + ad);

  if (!correctDispersion) return kSuccess;
  const QuasiStaticLine dispersed = dispersionCorrected(u, h, er, fG, {z0, eeff});
  storeOutput(out.z0, dispersed.z0);
  storeOutput(out.eeff, dispersed.eeff);
  return kSuccess;
}

}  // namespace pravelt::microstrip

extern "C" PRAVELT_API int16_t MSTRIP(int16_t flag, double u, double h, double t, double er,
                                      double tand, double f, double sigma, double* loss, double* z0,
                                      double* eeff) {
  return pravelt::runAnalysisExport(pravelt::microstrip::kInternalErrorMessage, [&] {
    return pravelt::microstrip::analyse(flag, u, h, t, er, tand, f, sigma, {loss, z0, eeff});
  });
}
