#include "elliptic_ratio.h"

#include <numbers>

#include "checked_math.h"

namespace pravelt {
namespace {

// ln(2 (1 + s) / (1 - s)), the logarithm both of Hilberg's forms share.
double hilbergLogarithm(double s) { return checked::log(2 * (1 + s) / (1 - s)); }

}  // namespace

double ellipticRatio(double k) {
  constexpr double pi = std::numbers::pi;
  if (k < 0) return 0;
  if (k <= kEllipticRatioSwitchModulus) {
    // Small modulus: built on the complementary modulus k'.
    const double kp = checked::sqrt(1 - k * k);
    const double s = checked::sqrt(kp);
    return pi / hilbergLogarithm(s);
  }
  if (k < 1) {
    // Large modulus: built on k itself.
    const double s = checked::sqrt(k);
    return hilbergLogarithm(s) / pi;
  }
  return kEllipticRatioUnbounded;
}

}  // namespace pravelt
