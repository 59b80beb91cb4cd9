/*
 * Computes a complex permittivity, er_inf + d_er Spread(f), that varies with the logarithm of
 * frequency between two corners. ConstantsOf checks the input and fits the two constants to er and
 * the loss tangent at the reference frequency; RelativePermittivity repeats that fit on each call
 * before evaluating. Bad input throws std::invalid_argument.
 */
#include "fields/wideband_dielectric.h"

#include <cmath>
#include <stdexcept>

namespace fields {
namespace {

using Complex = std::complex<double>;

// ln((w2 + j w) / (w1 + j w)) / ln(w2 / w1); the factor 2 pi of the angular
// frequencies cancels.
Complex Spread(const WidebandDielectric& d, double freq) {
  // At frequency 0 the result is exactly 1; far above the high corner it tends to 0. Both sums
  // have positive real parts, so the logarithm stays clear of its branch cut.
  const Complex j(0, 1);
  return std::log((d.highCorner + j * freq) / (d.lowCorner + j * freq)) /
         std::log(d.highCorner / d.lowCorner);
}

void Check(const WidebandDielectric& d) {
  const bool finite = std::isfinite(d.er) && std::isfinite(d.tand) && std::isfinite(d.refFreq) &&
                      std::isfinite(d.lowCorner) && std::isfinite(d.highCorner);
  if (!finite) throw std::invalid_argument("The dielectric's values must be finite numbers");
  if (d.er < 1) throw std::invalid_argument("The dielectric's er must be at least 1");
  if (d.tand < 0) throw std::invalid_argument("The dielectric's loss tangent must not be negative");
  if (!(d.lowCorner > 0 && d.lowCorner < d.highCorner))
    throw std::invalid_argument("The corner frequencies must satisfy 0 < low < high");
  // A reference of 0 would make the imaginary part of Spread 0, and ConstantsOf divides by it.
  if (!(d.refFreq > 0)) throw std::invalid_argument("The reference frequency must be positive");
}

}  // namespace

WidebandConstants ConstantsOf(const WidebandDielectric& d) {
  Check(d);
  // er - j er tand = er_inf + d_er Spread(f_ref): the imaginary part gives
  // d_er, the real part then er_inf.
  const Complex spread = Spread(d, d.refFreq);
  // The imaginary part is negative as low < high, so d_er is never negative; a loss tangent of 0
  // gives 0 and a constant er.
  const double erSpread = -d.er * d.tand / spread.imag();
  const double erInfinity = d.er - erSpread * spread.real();
  if (erInfinity < 1)
    throw std::invalid_argument(
        "The loss tangent is too large for the dielectric constant: the wideband model's "
        "high-frequency permittivity would fall below 1");
  return {erInfinity, erSpread};
}

std::complex<double> RelativePermittivity(const WidebandDielectric& d, double freq) {
  const WidebandConstants k = ConstantsOf(d);
  // The negated comparison also catches NaN.
  if (!(freq >= 0) || !std::isfinite(freq))
    throw std::invalid_argument("The frequency must be a finite number and not negative");
  return k.erInfinity + k.erSpread * Spread(d, freq);
}

}  // namespace fields
