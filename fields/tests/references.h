#pragma once

#include <cmath>
#include <numbers>

// Exact and published results the solver is checked against.
namespace fields::testing {

inline constexpr double kSpeedOfLight = 299792458.0;
inline constexpr double kEta0 = 1.25663706212e-6 * kSpeedOfLight;  // ohm

// K(k) / K(k'), complete elliptic integrals of the first kind of modulus k.
inline double EllipticRatio(double k) {
  return std::comp_ellint_1(k) / std::comp_ellint_1(std::sqrt(1 - k * k));
}

// Zero-thickness strip of width w centred between planes b apart.
inline double StriplineZ0(double w, double b, double er) {
  const double k = 1 / std::cosh(std::numbers::pi * w / (2 * b));
  return kEta0 / 4 / std::sqrt(er) * EllipticRatio(k);
}

// Edge-coupled zero-thickness strips centred between planes b apart.
struct CoupledImpedances {
  double odd, even;
};
inline CoupledImpedances CoupledStriplineZ(double w, double s, double b, double er) {
  const double a = std::tanh(std::numbers::pi * w / (2 * b));
  const double c = std::tanh(std::numbers::pi * (w + s) / (2 * b));
  const double scale = kEta0 / 4 / std::sqrt(er);
  return {scale / EllipticRatio(a / c), scale / EllipticRatio(a * c)};
}

// Zero-thickness CPW on an infinitely thick substrate with infinite grounds.
inline double CpwZ0(double w, double g, double er) {
  const double k = w / (w + 2 * g);
  return kEta0 / 4 / std::sqrt((er + 1) / 2) / EllipticRatio(k);
}

// Zero-thickness coplanar strips of width w, s apart, in air (no ground
// plane): the two-strip line of the conformal map, k = s / (s + 2 w).
inline double CoplanarStripsZ0(double w, double s) {
  return kEta0 * EllipticRatio(s / (s + 2 * w));
}

// Zero-thickness CPW in air with side grounds of width wg and no ground
// plane (Ghione and Naldi's finite-ground map, exact in a homogeneous
// medium): with a, b, c the half-widths of the strip, of the slot's outer
// edge and of the grounds' outer edge, k = (a / b) sqrt((1 - b^2/c^2) /
// (1 - a^2/c^2)).
inline double FiniteGroundCpwAirZ0(double w, double g, double wg) {
  const double a = w / 2, b = a + g, c = b + wg;
  const double k = a / b * std::sqrt((1 - b * b / (c * c)) / (1 - a * a / (c * c)));
  return kEta0 / 4 / EllipticRatio(k);
}

// A round wire of radius a, its centre h above a ground plane, in a
// homogeneous dielectric (the image method): Z0 = eta0 / (2 pi sqrt(er))
// acosh(h / a).
inline double WireOverPlaneZ0(double a, double h, double er) {
  return kEta0 / (2 * std::numbers::pi * std::sqrt(er)) * std::acosh(h / a);
}

// A coaxial line, inner diameter a and shield diameter b, filled with one
// dielectric: Z0 = eta0 / (2 pi sqrt(er)) ln(b / a).
inline double CoaxZ0(double a, double b, double er) {
  return kEta0 / (2 * std::numbers::pi * std::sqrt(er)) * std::log(b / a);
}

// Two parallel round wires of diameter d, centres D apart, in a
// homogeneous medium: Z0 = eta0 / (pi sqrt(er)) acosh(D / d) (S. Ramo,
// J. R. Whinnery and T. Van Duzer, "Fields and Waves in Communication
// Electronics", 3rd ed., 1994, table 5.11).
inline double TwinWireZ0(double d, double centres, double er) {
  return kEta0 / (std::numbers::pi * std::sqrt(er)) * std::acosh(centres / d);
}

// Hammerstad and Jensen's zero-thickness microstrip statics, u = W/h
// (stated accuracy: 0.01 % for u <= 1 and 0.03 % up to u = 1000 on the air
// impedance, 0.2 % on eeff for er < 128 and 0.01 <= u <= 100).
inline double MicrostripAirZ0(double u) {
  const double f = 6 + (2 * std::numbers::pi - 6) * std::exp(-std::pow(30.666 / u, 0.7528));
  return kEta0 / (2 * std::numbers::pi) * std::log(f / u + std::sqrt(1 + 4 / (u * u)));
}
inline double MicrostripEeff(double u, double er) {
  const double a =
      1 + std::log((std::pow(u, 4) + std::pow(u / 52, 2)) / (std::pow(u, 4) + 0.432)) / 49 +
      std::log(1 + std::pow(u / 18.1, 3)) / 18.7;
  const double b = 0.564 * std::pow((er - 0.9) / (er + 3), 0.053);
  return (er + 1) / 2 + (er - 1) / 2 * std::pow(1 + 10 / u, -a * b);
}

}  // namespace fields::testing
