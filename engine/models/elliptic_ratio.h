#pragma once
// Ratio K(k)/K'(k) of complete elliptic integrals of the first kind, where
// K'(k) = K(k') and k' = sqrt(1 - k^2), by Hilberg's two logarithmic
// approximations. The stripline and grounded coplanar models express their
// impedance through it.

namespace pravelt {

// Below this modulus the ratio uses the form built on the complementary
// modulus, above it the form built on k itself (the two nearly meet here).
inline constexpr double kEllipticRatioSwitchModulus = 0.7;

// Returned for a modulus of 1 or more, where K(k) grows without bound.
inline constexpr double kEllipticRatioUnbounded = 1e30;

// K(k)/K'(k): 0 for a negative modulus, 1e30 for k >= 1. A modulus of exactly
// 0 divides by zero; the floating-point guard of the calling export turns that
// into an internal error.
double ellipticRatio(double k);

}  // namespace pravelt
