// Complete elliptic integrals of the coplanar waveguide model, by the
// polynomial approximations of Abramowitz and Stegun (17.3.34 for K, 17.3.36
// for E) in the complementary parameter m1 = 1 - k^2. A modulus of 1 takes the
// logarithm of zero, which the checked logarithm reports.

#include "cpw_line_model.h"

#include "checked_math.h"

namespace pravelt {
namespace {

// a0 + a1 m + a2 m^2 + a3 m^3 + a4 m^4, summed term by term.
double quartic(double m, double a0, double a1, double a2, double a3, double a4) {
  const double m2 = m * m;
  const double m3 = m2 * m;
  const double m4 = m3 * m;
  return a0 + a1 * m + a2 * m2 + a3 * m3 + a4 * m4;
}

double complementaryModulus(double k) { return checked::sqrt(1 - k * k); }

}  // namespace

double KCpwHein::ellipticK(double k) {
  const double m1 = 1 - k * k;
  return quartic(m1, 1.38629436112, 0.09666344259, 0.03590092383, 0.03742563713, 0.01451196212) -
         checked::log(m1) *
             quartic(m1, 0.5, 0.12498593597, 0.06880248576, 0.03328355346, 0.00441787012);
}

double KCpwHein::ellipticE(double k) {
  const double m1 = 1 - k * k;
  return quartic(m1, 1, 0.44325141463, 0.0626060122, 0.04757383546, 0.01736506451) -
         checked::log(m1) *
             quartic(m1, 0, 0.2499836831, 0.09200180037, 0.04069697526, 0.00526449639);
}

double KCpwHein::ellipticKc(double k) { return ellipticK(complementaryModulus(k)); }

double KCpwHein::ellipticEc(double k) { return ellipticE(complementaryModulus(k)); }

}  // namespace pravelt
