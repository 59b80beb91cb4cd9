// CPWG_M: analysis of the grounded (conductor-backed) coplanar waveguide.
// Quasi-static conformal mapping: the coplanar part and the part towards the
// lower ground plane each give a ratio of elliptic integrals, after the strip
// and gap edges are moved by a correction for the conductor thickness. Only
// ratios of lengths enter, so everything stays in inches. No loss is computed.
//
// The conductor-backed line's capacitance is the sum of the coplanar part and
// the part towards the lower plane, as in G. Ghione and C. Naldi, "Analytical
// formulas for coplanar lines in hybrid and monolithic MICs", Electronics
// Letters, vol. 20, no. 4, pp. 179-181, 1984, and R. N. Simons, "Coplanar
// Waveguide Circuits, Components, and Systems", Wiley, 2001, ch. 2. The
// thickness correction of the edges is the one of K. C. Gupta, R. Garg,
// I. Bahl and P. Bhartia, "Microstrip Lines and Slotlines", 2nd ed., Artech
// House, 1996, ch. 7.

#include <cmath>
#include <cstdint>

#include "analysis_export.h"
#include "checked_math.h"
#include "elliptic_ratio.h"
#include "pravelt.h"

namespace {

using namespace pravelt;

constexpr double kPi = 3.141592653589793;
constexpr double kFourPi = 12.566370614359172;
constexpr double kSixtyPi = 188.49555921538757;

// Limits stored just beyond the figures their messages quote.
constexpr double kMaxStripToGap = 100.0000000001;
constexpr double kMinRatioLimit = 4.999999999999;

// Thinner conductors are computed with this fraction of the substrate height.
constexpr double kThicknessFloor = 1e-7;

constexpr const char* kCpwgInternalError = "Internal coplanar error!  Try different parameters";

// Widening of the strip edges by a conductor of thickness t.
double thicknessCorrection(double W, double t) {
  return (1.25 * t / kPi) * (1 + checked::log(kFourPi * W / t));
}

std::int16_t analyseGroundedCpw(double u, double g, double h, double t, double er, double* loss,
                                double* z0, double* eeff) {
  u = std::fabs(u);
  g = std::fabs(g);
  t = std::fabs(t);
  const double W = u * h;

  if (rejectIf(!(kMaxStripToGap * g >= W),
               "Center conductor too large relative to the gap size (W > 100*G)"))
    return kRejected;
  if (rejectIf(!(kMinRatioLimit * g <= h), "Gap too large relative to the substrate height"))
    return kRejected;
  if (rejectIf(!(kMinRatioLimit * t <= g), "Gap too small relative to the metal thickness"))
    return kRejected;

  if (!(kThicknessFloor * h < t)) t = kThicknessFloor * h;

  const double delta = thicknessCorrection(W, t);
  const double A = W + delta;
  const double B = (W + 2 * g) - delta;

  // Coplanar modulus and the modulus towards the lower ground plane.
  const double k1 = A / B;
  const double k3 = checked::tanh(kPi * A / (4 * h)) / checked::tanh(kPi * B / (4 * h));
  const double R1 = ellipticRatio(k1);
  const double R3 = ellipticRatio(k3);

  storeOutput(eeff, (er * R3 / R1 + 1) / (R3 / R1 + 1));
  storeOutput(z0, kSixtyPi / (checked::sqrt(*eeff) * (R1 + R3)));
  storeOutput(loss, 0);
  return kSuccess;
}

}  // namespace

extern "C" PRAVELT_API int16_t CPWG_M(int16_t /*flag: not used*/, double u, double g, double h,
                                      double t, double er, double /*tand*/, double /*f*/,
                                      double /*sigma*/, double* loss, double* z0, double* eeff) {
  return runAnalysisExport(kCpwgInternalError,
                           [&] { return analyseGroundedCpw(u, g, h, t, er, loss, z0, eeff); });
}
