#pragma once
// Complete elliptic integrals computed independently of the engine, for
// checking the engine's closed-form approximations.

#include <cmath>

namespace pravelt::testing {

// K(k) by the arithmetic-geometric mean, K(k) = pi / (2 AGM(1, sqrt(1 - k^2))),
// carried in long double.
inline long double completeEllipticK(long double k) {
  long double a = 1.0L;
  long double b = std::sqrt(1.0L - k * k);
  for (int i = 0; i < 64 && std::fabs(a - b) > 1e-19L * a; ++i) {
    const long double mean = (a + b) / 2;
    b = std::sqrt(a * b);
    a = mean;
  }
  return 3.141592653589793238462643383279502884L / (2 * a);
}

// K(k)/K'(k) with K'(k) = K(sqrt(1 - k^2)).
inline long double exactEllipticRatio(long double k) {
  return completeEllipticK(k) / completeEllipticK(std::sqrt(1.0L - k * k));
}

}  // namespace pravelt::testing
