#pragma once

#include <cmath>
#include <complex>
#include <numbers>

// Exact internal impedances of round conductors, the references of the
// loss solve. Inside a conductor the axial field obeys Bessel's equation
// E'' + E' / r + k^2 E = 0, k^2 = -j w mu0 sigma; its ratio w = E' / E obeys
// the Riccati equation w' = -w / r - k^2 - w^2, integrated here by
// fourth-order Runge-Kutta in steps of a fiftieth of the skin depth (and of
// the radius), along the direction in which it is stable (into the
// growing field), which gives J0 / J1 of complex argument without Kelvin
// function series or asymptotics (S. Ramo, J. R. Whinnery and T. Van
// Duzer, "Fields and Waves in Communication Electronics", 3rd ed., 1994,
// sec. 5.12; H. A. Wheeler, "Formulas for the skin effect", Proc. IRE 30,
// 412-424, 1942).
namespace fields::testing {

inline constexpr double kMu0 = 1.25663706212e-6;

using Complex = std::complex<double>;

// Integrates w from r0 (value w0) to r1.
inline Complex IntegrateRatio(double r0, double r1, Complex w0, Complex k2, double skinDepth) {
  const double span = std::abs(r1 - r0);
  const double largest = std::min(skinDepth, span) / 50;
  const int steps = static_cast<int>(std::ceil(span / largest));
  const double h = (r1 - r0) / steps;
  auto slope = [k2](double r, Complex w) { return -w / r - k2 - w * w; };
  Complex w = w0;
  double r = r0;
  for (int i = 0; i < steps; ++i) {
    const Complex a = slope(r, w), b = slope(r + h / 2, w + h / 2 * a);
    const Complex c = slope(r + h / 2, w + h / 2 * b), d = slope(r + h, w + h * c);
    w += h / 6 * (a + 2.0 * b + 2.0 * c + d);
    r += h;
  }
  return w;
}

inline double SkinDepthOf(double f, double sigma) {
  return 1 / std::sqrt(std::numbers::pi * f * kMu0 * sigma);
}

// A round wire of radius a: Z = (k / (2 pi a sigma)) J0(k a) / J1(k a)
// (with the sign of k that decays inward), ohm/m; f > 0.
inline Complex WireImpedance(double a, double sigma, double f) {
  const double omega = 2 * std::numbers::pi * f;
  const Complex k2(0, -omega * kMu0 * sigma);
  // Near the axis E = J0(k r) ~ 1 - (k r)^2 / 4, so w ~ -k^2 r / 2.
  const double r0 = 1e-6 * std::min(a, SkinDepthOf(f, sigma));
  const Complex w = IntegrateRatio(r0, a, -k2 * r0 / 2.0, k2, SkinDepthOf(f, sigma));
  return Complex(0, omega * kMu0) / (2 * std::numbers::pi * a * w);
}

// A tube from radius b to c carrying the return of the current inside it
// (no field outside it: E'(c) = 0), seen from its bore; f > 0.
inline Complex TubeImpedance(double b, double c, double sigma, double f) {
  const double omega = 2 * std::numbers::pi * f;
  const Complex k2(0, -omega * kMu0 * sigma);
  const Complex w = IntegrateRatio(c, b, 0.0, k2, SkinDepthOf(f, sigma));
  return -Complex(0, omega * kMu0) / (2 * std::numbers::pi * b * w);
}

// A coaxial line of wire radius a in a tube from b to c: the two internal
// impedances and the external inductance mu0 / (2 pi) ln(b / a). At DC the
// resistances 1 / (sigma area) and the internal inductances mu0 / (8 pi) of
// the wire and mu0 / (2 pi) (c^4 ln(c / b) / (c^2 - b^2)^2 - (3 c^2 - b^2) /
// (4 (c^2 - b^2))) of the tube (F. W. Grover, "Inductance Calculations",
// 1946).
struct Coax {
  double a, b, c, sigma;
};

struct SeriesImpedance {
  double r, l;  // ohm/m, H/m
};

inline SeriesImpedance CoaxImpedance(const Coax& x, double f) {
  const double pi = std::numbers::pi;
  const double external = kMu0 / (2 * pi) * std::log(x.b / x.a);
  if (f == 0) {
    const double ring = x.c * x.c - x.b * x.b;
    const double tube = kMu0 / (2 * pi) *
                        (std::pow(x.c, 4) * std::log(x.c / x.b) / (ring * ring) -
                         (3 * x.c * x.c - x.b * x.b) / (4 * ring));
    return {1 / (x.sigma * pi * x.a * x.a) + 1 / (x.sigma * pi * ring),
            external + kMu0 / (8 * pi) + tube};
  }
  const Complex z = WireImpedance(x.a, x.sigma, f) + TubeImpedance(x.b, x.c, x.sigma, f);
  return {z.real(), external + z.imag() / (2 * pi * f)};
}

}  // namespace fields::testing
