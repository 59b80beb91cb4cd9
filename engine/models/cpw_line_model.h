#pragma once
// Coplanar waveguide without a lower ground plane: Heinrich's quasi-TEM model
// with conductor loss and a frequency-dependent inductance (W. Heinrich,
// "Quasi-TEM description of MMIC coplanar lines including conductor-loss
// effects", IEEE Trans. Microwave Theory Tech., vol. 41, no. 1, pp. 45-52,
// Jan. 1993).
//
// A centre strip of width w lies between two ground planes of width wg, each
// a gap s away, on a substrate treated as thick. The line is described by its
// per-metre parameters: a conformal-mapping capacitance C and high-frequency
// inductance Linf that account for the strip thickness, a dielectric
// conductance G, and a series resistance R(omega) and inductance L(omega) that
// follow the skin effect from their direct-current values to the
// high-frequency limit. From these come the complex propagation constant and
// characteristic impedance.
//
// One object serves one analysis: build it, call analyse once, read the
// outputs. All lengths are in metres, frequencies in hertz.

#include <complex>
#include <cstdint>
#include <string>

#include "cpw_substrate.h"

namespace pravelt {

class KCpwHein {
 public:
  static constexpr double kMu0 = 1.256637061435917e-06;  // H/m
  static constexpr double kEps0 = 8.854185e-12;          // F/m, as the model stores it
  static constexpr double kTwoEps0 = 1.770837e-11;       // 2 eps0, as the model stores it
  static constexpr double kPi = 3.141592653589793;
  static constexpr double kTwoPi = 6.283185307179586;

  // The four coefficients that join neighbouring resistance ranges.
  struct FitCoefficients {
    double c1;
    double c2;
    double c3;
    double c4;
  };

  // w strip width, s gap, wg width of each ground plane; the substrate record
  // is read, never owned, and must outlive the object.
  KCpwHein(double w, double s, double wg, const CpwSubstrate* substrate);

  // Checks the inputs and, when they pass, computes the line at frequency f
  // and writes loss (dB/m), z0 (ohms) and eeff in that order. Returns 0, or
  // 1 when a check failed (errorText tells which). Arithmetic faults throw.
  int analyse(double f, double* loss, double* z0, double* eeff);
  std::string errorText() const;

  // Validity checks; a failing check keeps its text for errorText.
  bool checkGeometry();
  bool checkQuasiTem(double f);

  // Frequency-independent quantities, then the line parameters at f.
  void computeStatic();
  void computeLineParameters(double f);

  // Complete elliptic integrals K(k), K'(k), E(k), E'(k) by the polynomial
  // approximations of Abramowitz and Stegun (17.3.34, 17.3.36).
  static double ellipticK(double k);
  static double ellipticKc(double k);
  static double ellipticE(double k);
  static double ellipticEc(double k);

  // F(x): the conformal-mapping factor of a strip of thickness x.
  double thicknessFactor(double x) const;

  // Geometric factor of the skin-effect resistance: n = 1 the centre strip,
  // any other value the ground planes.
  double lossFactor(std::int16_t n) const;

  // Partial inductance of rectangular bars of thickness t, one term for the
  // width or spacing x, and the low-frequency inductance built from it.
  double barInductanceTerm(double x) const;
  double dcInductance(double x1, double x2) const;

  // Coefficients joining the ranges of one resistance fit; x is the squared
  // ratio of its two crossover frequencies, nu its middle-range exponent.
  FitCoefficients fitCoefficients(double x, double nu);

  // Series resistance per metre of the centre strip and of the two ground
  // planes, and series inductance per metre, at angular frequency omega.
  double centreResistance(double omega) const;
  double groundResistance(double omega) const;
  double inductance(double omega) const;

  // ---- Working record of the computation, kept for inspection ----------

  // Static geometry: conformal mapping of the slot structure onto a
  // parallel-plate capacitor, with the thickness factor F(x).
  double eps = 0;               // substrate permittivity, F/m
  double a = 0, b = 0, th = 0;  // strip half-width, half-width plus gap, half thickness
  double d1 = 0, d2 = 0, d3 = 0, d2sq = 0, d3sq = 0;
  double p1 = 0, p2 = 0, p3 = 0, p4 = 0;
  double k0 = 0;  // modulus of infinitely wide ground planes
  double k1 = 0;  // modulus with ground planes of width wg
  double k2 = 0;  // modulus with ground planes of width 1.5 w
  double ba = 0, apb = 0, q1 = 0, q2 = 0, lnq2 = 0, lnba = 0;
  double K0p = 0, K0p2 = 0;
  double PA = 0, PB = 0, PC = 0;
  double Kr1 = 0;   // K(k1)/K'(k1)
  double Fh = 0;    // F(t/2)
  double Linf = 0;  // inductance at infinite frequency, H/m

  // Edge terms of the current distribution on the strip and the ground
  // planes, from which the skin-effect loss factors are built.
  double q3 = 0, q4 = 0, q5 = 0, q6 = 0;
  double smb = 0, smb2 = 0, ab = 0;
  double PD = 0, PE = 0, PF = 0, PG = 0;
  double lnts = 0, ths = 0;
  double Fc = 0, Fg = 0;  // loss factors of the centre strip and the ground planes

  // Skin-effect resistance fit: per conductor, the direct-current level up
  // to the first crossover, a power law up to the second, and the
  // high-frequency square-root law beyond; fit coefficients join the ranges.
  double wt = 0, wts = 0, wpt = 0, r1 = 0;
  double wc0 = 0, wc1 = 0, Rc0 = 0, Rc1 = 0;  // centre strip: crossovers (rad/s), levels (ohm/m)
  double gt = 0, gts = 0, gpt = 0, r2 = 0;
  double wg0 = 0, wg1 = 0, Rg0 = 0, Rg1 = 0;  // ground planes in parallel
  double Fh2 = 0;
  double nuc = 0, nug = 0;                  // middle-range exponents
  double xc = 0, xc2 = 0, xg = 0, xg2 = 0;  // crossover ratios wc0/wc1, wg0/wg1 and their squares
  double fit0 = 0, fit1 = 0;
  double ac1 = 0, ac2 = 0, ac3 = 0, ac4 = 0;
  double ag1 = 0, ag2 = 0, ag3 = 0, ag4 = 0;

  // Inductance fit: the direct-current inductance falls through two power
  // laws to the high-frequency inductance plus Linf; four ranges, three
  // crossovers.
  double wL0 = 0, wL1 = 0, wL2 = 0;  // crossovers, rad/s
  double Ldc = 0;                    // direct-current inductance, H/m
  double Ldc2 = 0;                   // level at wL1 above Linf
  double Lhf = 0;                    // level at wL2 above Linf
  double nuL1 = 0, nuL2 = 0;         // exponents of the two middle ranges
  double m = 0, gw = 0, gw2 = 0, z = 0, z2 = 0;
  double e1 = 0, e2 = 0, e3 = 0, e4 = 0, e5 = 0;
  double A0 = 0, A1 = 0, A2 = 0, A3 = 0, A4 = 0, A5 = 0;

  // Line parameters per metre at the analysis frequency.
  double C = 0;                // capacitance, F/m
  double G = 0;                // conductance, S/m
  double R = 0;                // resistance, ohm/m
  double L = 0;                // inductance, H/m
  std::complex<double> Z;      // series impedance R + j omega L
  std::complex<double> Y;      // shunt admittance G + j omega C
  std::complex<double> gamma;  // propagation constant: Np/m + j rad/m
  std::complex<double> Zc;     // characteristic impedance, ohms

 private:
  // One conductor's three resistance ranges.
  struct ResistanceFit {
    double w0, w1;  // crossovers, rad/s
    double R0, R1;  // levels at the crossovers, ohm/m
    double nu;      // middle-range exponent
    FitCoefficients c;
    double F;  // loss factor
  };

  double t() const { return substrate->t; }
  double sigma() const { return substrate->sigma; }

  // Records a failed check's text; a check evaluated on faulted values throws.
  bool passes(bool condition, const char* text);

  void computeGeometry();
  void computeEdgeTerms();
  void computeResistanceFit();
  void computeInductanceFit();
  double resistance(double omega, const ResistanceFit& fit) const;

  std::string message;
  double w;
  double s;
  double wg;
  const CpwSubstrate* substrate;
};

}  // namespace pravelt
