// Coplanar waveguide model: validity checks, the conformal-mapping
// capacitance and thickness factor, and the line parameters at one frequency.
// The skin-effect resistance and inductance fits are in
// cpw_conductor_loss.cpp, the elliptic integrals in cpw_elliptic.cpp.

#include "cpw_line_model.h"

#include "analysis_export.h"
#include "checked_math.h"

namespace pravelt {
namespace {

// Each limit is stored just beyond the figure its message quotes, so that a
// value exactly at the quoted limit passes.
constexpr double kHeightMargin = 0.99999999999;
constexpr double kGapRatioLimit = 100.000000001;
constexpr double kQuasiTemMargin = 1.0000000001;

constexpr double kEightPi = 25.132741228718345;
constexpr double kLn10 = 2.302585092994046;

}  // namespace

KCpwHein::KCpwHein(double w, double s, double wg, const CpwSubstrate* substrate)
    : w(w), s(s), wg(wg), substrate(substrate) {}

int KCpwHein::analyse(double f, double* loss, double* z0, double* eeff) {
  if (!checkGeometry()) return 1;
  if (!checkQuasiTem(f)) return 1;
  computeStatic();
  computeLineParameters(f);

  const double lossDb = gamma.real() * 20.0 / kLn10;
  const double impedance = checked::sqrt(std::norm(Zc));
  const double omega = kTwoPi * f;
  const double effectivePermittivity =
      (gamma.imag() * gamma.imag() - gamma.real() * gamma.real()) / (omega * omega * kMu0 * kEps0);
  storeOutput(loss, lossDb);
  storeOutput(z0, impedance);
  storeOutput(eeff, effectivePermittivity);
  return 0;
}

std::string KCpwHein::errorText() const { return message; }

bool KCpwHein::passes(bool condition, const char* text) {
  if (!checkedCondition(condition)) message = text;
  return condition;
}

bool KCpwHein::checkGeometry() {
  return passes(substrate->h >= 2 * (w + 2 * s) * kHeightMargin,
                "Minimum substrate height is 2(w + 2g)") &&
         passes(wg > w, "Width must be greater than ground plane extent") &&
         passes(w > 2 * t() / 9, "Width must be greater than 2t/9") &&
         passes(kGapRatioLimit * s >= w, "gap must be greater than w/100");
}

// W + 2G must stay within a tenth of the wavelength in the substrate material.
bool KCpwHein::checkQuasiTem(double f) {
  const double limit =
      1 / (10 * checked::sqrt(substrate->er * kMu0 * kEps0) * (w + 2 * s)) * kQuasiTemMargin;
  return passes(f <= limit, "Frequency exceeds quasi-TEM assumption");
}

void KCpwHein::computeStatic() {
  computeGeometry();
  computeEdgeTerms();
  Kr1 = ellipticK(k1) / ellipticKc(k1);
  C = (thicknessFactor(t()) + substrate->er * Kr1) * kTwoEps0;
  Fh = thicknessFactor(th);
  Linf = kMu0 / (4 * Fh);
  computeResistanceFit();
  computeInductanceFit();
}

// Moduli of the conformal mapping and the terms of the thickness factor.
void KCpwHein::computeGeometry() {
  eps = substrate->er * kEps0;
  a = w / 2;
  b = a + s;
  th = t() / 2;

  d1 = w + 2 * s;
  d2 = d1 + 2 * wg;
  d3 = 4 * w + 2 * s;
  d2sq = d2 * d2;
  d3sq = d3 * d3;
  p1 = 1 - d1 * d1 / d2sq;
  p2 = 1 - w * w / d2sq;
  p3 = 1 - d1 * d1 / d3sq;
  p4 = 1 - w * w / d3sq;
  k0 = w / d1;
  k1 = checked::sqrt(p1 / p2) * k0;
  k2 = checked::sqrt(p3 / p4) * k0;

  ba = b / a;
  apb = a + b;
  q1 = a / apb;
  q2 = q1 * kEightPi;
  K0p = ellipticKc(k0);
  K0p2 = K0p * K0p;
  PA = ba / (2 * K0p2);
  lnq2 = checked::log(q2);
  lnba = checked::log(ba);
  PB = q1 * lnba + (lnq2 + 1);
  PC = PB - (2 / ba) * K0p2;
}

// Thin and thick forms meet at x = s/2, where PA (PB - PC) = 1.
double KCpwHein::thicknessFactor(double x) const {
  const double u = x / s;
  if (x > s / 2) return (PA / 8) * (PC + 2) + Kr1 + u;
  const double ln2u = checked::log(2 * u);
  return PA * ((1 - 1.5 * PC + PC * ln2u) * (u * u) + (PB - ln2u) * u) + Kr1;
}

void KCpwHein::computeLineParameters(double f) {
  const double omega = kTwoPi * f;
  G = 2 * omega * eps * substrate->tand * Kr1;
  R = centreResistance(omega) + groundResistance(omega);
  L = inductance(omega);
  Z = std::complex<double>(R, omega * L);
  Y = std::complex<double>(G, omega * C);
  gamma = std::sqrt(Z * Y);
  Zc = std::sqrt(Z / Y);
}

}  // namespace pravelt
