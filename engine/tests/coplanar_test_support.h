#pragma once
// Helpers shared by the coplanar waveguide tests: calls of CPW_M and CPWG_M
// that collect code, outputs and message, and complete elliptic integrals by
// the arithmetic-geometric mean as an independent reference.

#include <cmath>
#include <cstdint>
#include <string>

#include "pravelt.h"

namespace coplanar_test {

// Conductivity of copper in the engine's siemens per inch.
inline constexpr double kCopperSigma = 5.8e7 * 0.0254;

// Written into every output before a call, so a test can tell an untouched
// output from a written one.
inline constexpr double kUntouched = -12345.0;

// Arguments of CPW_M and CPWG_M in engine units (inches, hertz, S/inch),
// defaulting to a strip of 12.5 mil with 5 mil gaps on a 50 mil substrate.
struct CoplanarInputs {
  double u = 0.25;
  double g = 0.005;
  double h = 0.05;
  double t = 0.0001;
  double er = 9.8;
  double tand = 0.001;
  double f = 1e9;
  double sigma = kCopperSigma;
};

struct Outcome {
  int code = -1;
  double loss = kUntouched;
  double z0 = kUntouched;
  double eeff = kUntouched;
  std::string message;  // the last-error text after a failed call
};

using CoplanarExport = std::int16_t (*)(std::int16_t, double, double, double, double, double,
                                        double, double, double, double*, double*, double*);

inline Outcome callCoplanar(CoplanarExport analysis, const CoplanarInputs& in,
                            std::int16_t flag = 1) {
  Outcome out;
  out.code = analysis(flag, in.u, in.g, in.h, in.t, in.er, in.tand, in.f, in.sigma, &out.loss,
                      &out.z0, &out.eeff);
  if (out.code != 0) {
    const char* text = nullptr;
    GETLASTMODELERROR(&text);
    out.message = text;
  }
  return out;
}

inline Outcome callCpw(const CoplanarInputs& in, std::int16_t flag = 1) {
  return callCoplanar(CPW_M, in, flag);
}
inline Outcome callCpwg(const CoplanarInputs& in, std::int16_t flag = 1) {
  return callCoplanar(CPWG_M, in, flag);
}

inline constexpr long double kPiL = 3.141592653589793238462643383279502884L;

// K(k) and E(k) by the arithmetic-geometric mean, in long double:
// K = pi / (2 a_n), E = K (1 - sum 2^(n-1) c_n^2) with c_0 = k.
struct CompleteEllipticIntegrals {
  long double K;
  long double E;
};

inline CompleteEllipticIntegrals completeElliptic(long double k) {
  long double a = 1.0L;
  long double b = std::sqrt(1.0L - k * k);
  long double sum = k * k / 2;
  long double weight = 0.5L;
  for (int i = 0; i < 64 && std::fabs(a - b) > 1e-19L * a; ++i) {
    const long double c = (a - b) / 2;
    const long double mean = (a + b) / 2;
    b = std::sqrt(a * b);
    a = mean;
    weight *= 2;
    sum += weight * c * c;
  }
  const long double K = kPiL / (2 * a);
  return {K, K * (1 - sum)};
}

// K(k)/K'(k), where K'(k) = K(sqrt(1 - k^2)).
inline long double ellipticRatioReference(long double k) {
  return completeElliptic(k).K / completeElliptic(std::sqrt(1.0L - k * k)).K;
}

}  // namespace coplanar_test
