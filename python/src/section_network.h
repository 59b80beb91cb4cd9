#pragma once

#include <complex>
#include <cstddef>
#include <span>

namespace pravelt_python {

// The closed-form values of a line at each frequency of a section.
struct SectionPoints {
  std::span<const double> freq;  // Hz
  std::span<const double> z0;    // ohms
  std::span<const double> eeff;
  std::span<const double> loss;  // dB/m
};

// The propagation constant gamma = alpha + j beta (1/m) at each point, as
// `pravelt touchstone` takes it (linecalc::PropagationConstant); z0 is not
// read.
void PropagationConstants(const SectionPoints& points, std::span<std::complex<double>> gamma);

// The 2-port S-parameters of a section `length` metres long at each point,
// both ports referred to `reference` ohms, exactly as `pravelt touchstone`
// computes them (linecalc::LineSectionSParameters): four values per point
// in `s`, row by row (S11, S12, S21, S22).
void SectionSParameters(const SectionPoints& points, double length, double reference,
                        std::span<std::complex<double>> s);

}  // namespace pravelt_python
