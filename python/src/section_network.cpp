/*
 * Computes propagation constants or 2-port S-parameters point by point into buffers the caller
 * owns. The frequency column sets the number of points, and the other columns and the output must
 * be long enough for it, as no length is checked.
 */
#include "python/src/section_network.h"

#include "calculator/lines/touchstone.h"

namespace pravelt_python {

void PropagationConstants(const SectionPoints& points, std::span<std::complex<double>> gamma) {
  for (std::size_t i = 0; i < points.freq.size(); ++i) {
    gamma[i] = linecalc::PropagationConstant(points.loss[i], points.eeff[i], points.freq[i]);
  }
}

void SectionSParameters(const SectionPoints& points, double length, double reference,
                        std::span<std::complex<double>> s) {
  for (std::size_t i = 0; i < points.freq.size(); ++i) {
    const std::complex<double> gamma =
        linecalc::PropagationConstant(points.loss[i], points.eeff[i], points.freq[i]);
    const linecalc::SParameters section =
        linecalc::LineSectionSParameters(points.z0[i], gamma, length, reference);
    // Each point owns four consecutive values, so point 2 fills elements 8 to 11.
    std::complex<double>* row = &s[4 * i];
    row[0] = section.s11;
    row[1] = section.s12;
    row[2] = section.s21;
    row[3] = section.s22;
  }
}

}  // namespace pravelt_python
