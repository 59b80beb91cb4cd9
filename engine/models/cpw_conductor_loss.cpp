// Coplanar waveguide model, conductor part: the skin-effect resistance of the
// centre strip and of the ground planes, and the frequency-dependent series
// inductance. Each is a chain of power laws between crossover frequencies,
// with correction terms whose coefficients make neighbouring ranges join.

#include "cpw_line_model.h"

#include "checked_math.h"

namespace pravelt {
namespace {

constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kFourSqrt2 = 5.656854249492381;
constexpr double kEightPi = 25.132741228718345;
constexpr double kTwentyFourPi = 75.39822368615503;
constexpr double kTwoThirds = 0.6666666666666666;
constexpr double kMu0Over8Pi = 4.999999999999999e-08;  // mu0 / (8 pi) with the model's mu0

// Ground planes of this multiple of the strip width give the intermediate
// inductance level Ldc2.
constexpr double kNarrowGroundRatio = 1.5;

double squared(double x) { return x * x; }

}  // namespace

// Terms of the current distribution near the conductor edges.
void KCpwHein::computeEdgeTerms() {
  q3 = b / apb;
  PD = ellipticEc(k0) * (2 * ba * q3) / K0p;
  smb = b - a;
  smb2 = smb * smb;
  q4 = smb / apb;
  ab = a / b;
  PE = (lnq2 + ab) * q4;
  PF = checked::log(3) * q4;
  q5 = b / apb;
  PG = checked::log(kTwentyFourPi * b * apb / smb2) * q4 - q5 * lnba;
}

double KCpwHein::lossFactor(std::int16_t n) const {
  const bool centre = n == 1;
  if (t() > s) {
    // Thick conductors.
    if (centre) {
      return (PA / s) * ((PD * (PB + 2) - PB - ba * PE - 2 * (a * a + b * b) / (a * apb)) / 8 +
                         b * kPi / apb + PG / 2) +
             th / (s * s) + 1 / (2 * s);
    }
    return (PA / s) * ((ab * PD * (PB + 2) - ab * PB - PE - 2 * (a * a + b * b) / (b * apb)) / 8 +
                       a * kPi / apb - PG / 2) +
           th / (s * s) + 1 / (2 * s);
  }
  // Thin conductors: a series in the thickness-to-gap ratio ths.
  if (centre) {
    return (PA / s) * ((b * lnq2 + b * kPi - smb * checked::log(q6) - b * lnts) / apb +
                       ths * (PB * PD - PC - ba * PE + PF + (PC - PD + ba - 1 - PF) * lnts) +
                       squared(ths) * (PD * (1 - 1.5 * PB) + 1.5 * PB - 2 * PC + 1 + 1.5 * ba * PE -
                                       ba * q6 + (PB * (PD - 1) + 2 * PC - ba * PE) * lnts));
  }
  return (PA / s) *
         ((b * checked::log(q6) + a * checked::log(kEightPi * b / smb) + a * kPi - a * lnts) / apb +
          ths *
              (ab * PB * PD + (1 - ab) * PB - PC - PE - PF + (PC - ab * PD + ab - 1 + PF) * lnts) +
          squared(ths) * (ab * PD * (1 - 1.5 * PB) + 1.5 * ab * PB - 2 * PC + 2 - ab + 1.5 * PE -
                          q6 + (ab * PB * (PD - 1) + 2 * PC - PE) * lnts));
}

// Skin-effect resistance fit: crossovers, levels, exponents and coefficients
// of the centre strip and of the two ground planes in parallel.
void KCpwHein::computeResistanceFit() {
  q6 = smb / apb;
  lnts = checked::log(t() / s);
  ths = th / s;
  Fc = lossFactor(1);
  Fg = lossFactor(2);

  wt = w * t();
  wts = wt * sigma();
  wc0 = kFourSqrt2 / (wts * kMu0);
  wpt = w + t();
  r1 = wpt / wt;
  wc1 = (8 / (sigma() * kMu0)) * r1 * r1;
  Rc0 = 1 / wts;
  Fh2 = Fh * Fh;
  Rc1 = (r1 / sigma()) * Fc / (2 * Fh2);

  gt = wg * t();
  gts = gt * sigma();
  wg0 = 2 / (gts * kMu0);
  gpt = 2 * wg + t();
  r2 = gpt / gt;
  wg1 = (2 / (sigma() * kMu0)) * r2 * r2;
  Rg0 = 1 / (2 * gts);
  Rg1 = (r2 * Fg) / (4 * sigma() * Fh2);

  nuc = checked::log(Rc0 / Rc1) / checked::log(wc0 / wc1);
  nug = checked::log(Rg0 / Rg1) / checked::log(wg0 / wg1);
  xc = wt / ((wpt * kSqrt2) * wpt);
  xc2 = xc * xc;
  xg = gt / (gpt * gpt);
  xg2 = xg * xg;

  const FitCoefficients centre = fitCoefficients(xc2, nuc);
  ac1 = centre.c1;
  ac2 = centre.c2;
  ac3 = centre.c3;
  ac4 = centre.c4;
  const FitCoefficients ground = fitCoefficients(xg2, nug);
  ag1 = ground.c1;
  ag2 = ground.c2;
  ag3 = ground.c3;
  ag4 = ground.c4;
}

KCpwHein::FitCoefficients KCpwHein::fitCoefficients(double x, double nu) {
  fit0 = (0.5 - nu) * 0.25;
  fit1 = fit0 * (4 - (1 - x * x) * nu);
  FitCoefficients c{};
  c.c4 = (fit1 + x * nu) / ((4 - nu) - fit1);
  c.c3 = fit0 * (c.c4 + 1);
  c.c2 = (c.c4 - c.c3) * (1 / x);
  c.c1 = c.c2 + c.c3 * x;
  return c;
}

// Inductance fit: the direct-current inductance with the real ground planes,
// an intermediate level with narrow ground planes, and the high-frequency
// inductance, joined by two power laws.
void KCpwHein::computeInductanceFit() {
  wL0 = 2 * wg0;
  wL1 = wc0 / kSqrt2;
  wL2 = 18 / (sigma() * kMu0 * t() * t());
  Ldc = dcInductance(w, wg);
  const double Kr2 = ellipticK(k2) / ellipticKc(k2);
  Ldc2 = dcInductance(w, kNarrowGroundRatio * w) - kMu0 / (4 * (Kr2 + Fh - Kr1));
  Lhf = checked::sqrt(kMu0 / (2 * wL2 * sigma())) * (Fc + Fg) / (4 * Fh2);
  nuL1 = checked::log((Ldc - Linf) / Ldc2) / checked::log(wL0 / wL1);
  nuL2 = checked::log(Ldc2 / Lhf) / checked::log(wL1 / wL2);

  m = nuL1 / (4 - nuL1);
  gw = w / wg;
  gw2 = gw * gw;
  z = (2 * t()) / (9 * w);
  z2 = z * z;
  e1 = gw2 * m;
  e2 = gw2 * e1;
  e3 = z * z2 * (nuL2 - 0.5) / (nuL2 + 2.5);
  e4 = z * (nuL2 + 0.5) / (nuL2 + 2.5);
  e5 = 1 - 3 * e2;
  A3 = ((nuL2 - nuL1) * (e2 + 1) * (1 - e4) + 4 * e1 + e4 * e5) /
       ((nuL1 - nuL2) * (e2 + 1) * (1 - e3) + 4 - e3 * e5);
  A2 = (A3 * (1 - e3) - e1 - e4) * (1 / (e2 + 1));
  A4 = -(A3 * e3 + e4) / z;
  A5 = z2 * A3 + A4;
  A1 = e1 * A2 + m;
  A0 = (1 - Linf / Ldc) * (gw2 * A2 + A1);
}

double KCpwHein::barInductanceTerm(double x) const {
  const double thickness = t();
  const double xt = x / thickness;
  const double tx = thickness / x;
  double T1 = checked::log(1 + xt * xt) * (thickness * thickness / 12 - x * x / 2);
  T1 = T1 + checked::log(1 + tx * tx) * (x * x * (xt * xt) / 12);
  const double T2 =
      (checked::atan(tx) * (xt * xt) + checked::atan(xt)) * (thickness * (kTwoThirds * x));
  return T1 - T2;
}

// Strip of width x1 between ground planes of width x2, each a gap s away.
double KCpwHein::dcInductance(double x1, double x2) const {
  const auto P = [this](double x) { return barInductanceTerm(x); };
  return kMu0Over8Pi *
         (P(x1) * 4 / (x1 * x1) +
          (2 * P(x2) + P(2 * s + 2 * x2 + x1) + P(2 * s + x1) - 2 * P(2 * s + x1 + x2)) *
              (1 / (x2 * x2)) -
          (P(s) + P(s + x1 + x2) - P(s + x1) - P(s + x2)) * 4 / (x1 * x2));
}

// A range's upper crossover belongs to it.
double KCpwHein::resistance(double omega, const ResistanceFit& fit) const {
  if (omega <= fit.w0) return fit.R0 * (1 + fit.c.c1 * squared(omega / fit.w0));
  if (omega <= fit.w1) {
    return checked::pow(omega / fit.w1, fit.nu) * fit.R1 *
           (1 + fit.c.c2 * squared(fit.w0 / omega) + fit.c.c3 * squared(omega / fit.w1));
  }
  return (checked::sqrt(omega * kMu0 / (2 * sigma())) * fit.F / (4 * Fh2)) *
         (1 + fit.c.c4 * squared(fit.w1 / omega));
}

double KCpwHein::centreResistance(double omega) const {
  return resistance(omega, {wc0, wc1, Rc0, Rc1, nuc, {ac1, ac2, ac3, ac4}, Fc});
}

double KCpwHein::groundResistance(double omega) const {
  return resistance(omega, {wg0, wg1, Rg0, Rg1, nug, {ag1, ag2, ag3, ag4}, Fg});
}

double KCpwHein::inductance(double omega) const {
  if (omega <= wL0) return Ldc * (1 + A0 * squared(omega / wL0));
  if (omega <= wL1) {
    return checked::pow(omega / wL1, nuL1) * Ldc2 *
               (1 + A1 * squared(wL0 / omega) + A2 * squared(omega / wL1)) +
           Linf;
  }
  if (omega <= wL2) {
    return checked::pow(omega / wL2, nuL2) * Lhf *
               (1 + A3 * squared(wL1 / omega) + A4 * (omega / wL2)) +
           Linf;
  }
  return (checked::sqrt(kMu0 / (sigma() * 2 * omega)) * (Fc + Fg) / (4 * Fh2)) *
             (1 + A5 * (wL2 / omega)) +
         Linf;
}

}  // namespace pravelt
