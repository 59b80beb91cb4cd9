#pragma once

#include <complex>

// A causal wideband dielectric: the Djordjevic-Sarkar model (A. R.
// Djordjevic, R. M. Biljic, V. D. Likar-Smiljanic and T. K. Sarkar,
// "Wideband frequency-domain characterization of FR-4 and time-domain
// causality", IEEE Trans. Electromagn. Compat. 43(4), 662-667, 2001), a
// continuous spread of Debye relaxations between two corner frequencies:
//
//   er(w) = er_inf + d_er / ln(w2 / w1) * ln((w2 + j w) / (w1 + j w)),
//
// whose loss tangent is nearly flat between the corners and whose real part
// falls slowly with frequency, as a glass-resin laminate's do. The two
// constants follow from er and tan(delta) at a reference frequency.
namespace fields {

struct WidebandDielectric {
  double er = 1;             // real relative permittivity at the reference frequency
  double tand = 0;           // loss tangent at the reference frequency
  double refFreq = 1e9;      // Hz
  double lowCorner = 1e3;    // Hz
  double highCorner = 1e12;  // Hz
};

// The complex relative permittivity er' - j er'' at `freq` Hz (>= 0; at 0
// the static value er_inf + d_er). Throws std::invalid_argument unless er
// >= 1, tand >= 0, 0 < lowCorner < highCorner and refFreq > 0, all finite,
// or when the loss asked for makes er_inf fall below 1.
std::complex<double> RelativePermittivity(const WidebandDielectric& dielectric, double freq);

// er_inf and d_er of the model.
struct WidebandConstants {
  double erInfinity, erSpread;
};
WidebandConstants ConstantsOf(const WidebandDielectric& dielectric);

}  // namespace fields
