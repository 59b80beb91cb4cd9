#include "stripline.h"

#include <cmath>
#include <numbers>

#include "analysis_export.h"
#include "checked_math.h"
#include "elliptic_ratio.h"
#include "exceptions.h"
#include "pravelt.h"

namespace pravelt::stripline {
namespace {

constexpr double pi = std::numbers::pi;

constexpr const char* kInternalErrorMessage = "Internal strip line error! Try different parameters";

// 30 pi ohms, as the zero-thickness formula stores it.
constexpr double kThirtyPiOhms = 94.25;
constexpr double kFreeSpaceImpedance = 377;
constexpr double kFourPi = 12.566370614359172;
// Permeability of free space in henry per inch.
constexpr double kPermeabilityHenryPerInch = 3.19186e-08;
// Speed of light in inches per second.
constexpr double kSpeedOfLightInchesPerSecond = 11810000000.0;
constexpr double kDecibelsPerNeper = 8.686;

// Above this conductivity (siemens per inch) the conductor counts as perfect,
// below this frequency (hertz) as direct current; the model then reports this
// small residual conductor loss in nepers per inch.
constexpr double kPerfectConductivity = 1e12;
constexpr double kLowestFrequency = 0.001;
constexpr double kResidualConductorLoss = 1e-06;

// Conductivity of the reference evaluation: high enough that it takes the
// perfect-conductor path and does not evaluate a reference of its own.
constexpr double kReferenceConductivity = 1e30;

// Validity checks on the prepared inputs, in order; true when one failed
// (its message is then stored).
bool rejectsGeometry(double u, double x) {
  if (rejectIf(u < kMinWidthRatio, "Width is too small relative to height (W/H < 0.1)"))
    return true;
  if (rejectIf(u > kMaxWidthRatio, "Width is too large relative to height (W/H > 10)")) return true;
  if (rejectIf(x > kZeroThicknessRatio && u / x < kMinWidthToThickness,
               "Width is too small relative to metal thickness (W/T < 2.5)")) {
    return true;
  }
  return rejectIf(x > kMaxThicknessRatio, "Metal is too thick relative to height (T/H > 0.1)");
}

// Skin depth in inches at frequency f.
double skinDepth(double f, double sigma) {
  return checked::sqrt(1 / (pi * f * sigma * kPermeabilityHenryPerInch));
}

// Incremental-inductance conductor loss, nepers per inch: the impedance of
// the line enlarged by the skin depth on every conductor surface, compared
// with the line's own impedance z0. The reference evaluation writes into the
// caller's loss and eeff, which the caller overwrites afterwards.
double conductorLoss(double u, double h, double t, double er, double f, double sigma, double z0,
                     const LineOutputs& out) {
  if (sigma > kPerfectConductivity || f < kLowestFrequency) return kResidualConductorLoss;
  const double d = skinDepth(f, sigma);
  // A fault so far must not feed the reference evaluation (whose guard
  // would set it aside) nor the outputs it writes.
  throwIfProcessorFault();
  double z0r = 0;
  const std::int16_t referenceCode = SSTRIP(kSkipChecksFlag, u + d / h, h + d, t + d, er, 0, 0,
                                            kReferenceConductivity, out.loss, &z0r, out.eeff);
  if (referenceCode != kSuccess) throw xmsg("stripline reference evaluation failed");
  const double r = 1 - z0r / z0;
  if (r < 0) return kResidualConductorLoss;
  return r * pi * f / kSpeedOfLightInchesPerSecond;
}

// Dielectric loss of the homogeneously filled line, nepers per inch.
double dielectricLoss(double er, double tand, double f) {
  return pi * f * tand * checked::sqrt(er) / kSpeedOfLightInchesPerSecond;
}

}  // namespace

// Exact zero-thickness stripline: Z0 = 30 pi K(k)/K'(k) / sqrt(er) with
// k = 1/cosh(pi W / 2H).
double zeroThicknessImpedance(double u, double er) {
  const double k = 1 / checked::cosh((pi / 2) * u);
  return kThirtyPiOhms * ellipticRatio(k) / checked::sqrt(er);
}

// Wheeler's closed form for a strip of thickness t between ground planes
// b = h + t apart: with x' = t/b, A = x'/(2 - x') and
// m = 2/(1 + (2/3) x'/(1 - x')); w is the effective width over b - t.
double finiteThicknessImpedance(double u, double x, double er) {
  const double m = 6 / (3 + 2 * x);
  const double a = 1 / (1 + 2 / x);
  const double b = 1 / (kFourPi * (u / x + 1.1));
  const double w = u + (x / pi) * (1 - 0.5 * checked::log(a * a + checked::pow(b, m)));
  const double fringe = 8 / (pi * w);
  return (kFreeSpaceImpedance / (kFourPi * checked::sqrt(er))) *
         checked::log(1 + 0.5 * fringe * (fringe + checked::sqrt(fringe * fringe + 6.27)));
}

std::int16_t analyse(std::int16_t flag, double u, double h, double t, double er, double tand,
                     double f, double sigma, const LineOutputs& out) {
  // The preparation runs before the checks, so a zero height faults here
  // and ends as an internal error rather than as a validity message.
  h = std::fabs(h);
  t = std::fabs(t);
  u = std::fabs(u);
  tand = std::fabs(tand);
  sigma = std::fabs(sigma);
  er = std::fabs(er);
  if (er < 1) er = 1;
  const double x = t / h;

  if (flag != kSkipChecksFlag && rejectsGeometry(u, x)) return kRejected;

  if (x < kZeroThicknessRatio) {
    // An infinitely thin strip reports no conductor or dielectric loss.
    storeOutput(out.z0, zeroThicknessImpedance(u, er));
    storeOutput(out.eeff, er);
    storeOutput(out.loss, 0);
    return kSuccess;
  }

  const double z0 = finiteThicknessImpedance(u, x, er);
  storeOutput(out.z0, z0);
  const double ac = conductorLoss(u, h, t, er, f, sigma, z0, out);
  const double ad = dielectricLoss(er, tand, f);
  storeOutput(out.loss, kDecibelsPerNeper * (ac + ad));
  storeOutput(out.eeff, er);
  return kSuccess;
}

}  // namespace pravelt::stripline

extern "C" PRAVELT_API int16_t SSTRIP(int16_t flag, double u, double h, double t, double er,
                                      double tand, double f, double sigma, double* loss, double* z0,
                                      double* eeff) {
  return pravelt::runAnalysisExport(pravelt::stripline::kInternalErrorMessage, [&] {
    return pravelt::stripline::analyse(flag, u, h, t, er, tand, f, sigma, {loss, z0, eeff});
  });
}
