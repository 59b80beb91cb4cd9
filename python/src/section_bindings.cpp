/*
 * Offers the S-parameters and propagation constants of a line section to Python as functions over
 * numpy arrays. Each one checks the column lengths against the frequencies, allocates the result,
 * and lets the section_network functions write directly into its memory.
 */
#include "python/src/bindings.h"

#include <pybind11/complex.h>
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <complex>
#include <stdexcept>

#include "python/src/arrays.h"
#include "python/src/section_network.h"

namespace py = pybind11;

namespace pravelt_python {
namespace {

py::array_t<std::complex<double>> SectionS(const DoubleArray& freq, const DoubleArray& z0,
                                           const DoubleArray& eeff, const DoubleArray& loss,
                                           double length, double reference) {
  const auto count = static_cast<std::size_t>(freq.size());
  // A single value is not stretched over all frequencies here: the loops index every column with
  // the frequency's index, so a shorter one would be read past its end.
  if (z0.size() != freq.size() || eeff.size() != freq.size() || loss.size() != freq.size()) {
    throw std::invalid_argument("section: one z0, eeff and loss per frequency");
  }
  // The shape is (count, 2, 2) in numpy's default row-major order, matching the flat layout
  // SectionSParameters writes: 3 frequencies take 12 consecutive values.
  py::array_t<std::complex<double>> s(
      {static_cast<py::ssize_t>(count), py::ssize_t{2}, py::ssize_t{2}});
  SectionSParameters({ValuesOf(freq), ValuesOf(z0), ValuesOf(eeff), ValuesOf(loss)}, length,
                     reference, {s.mutable_data(), 4 * count});
  return s;
}

py::array_t<std::complex<double>> Gamma(const DoubleArray& freq, const DoubleArray& eeff,
                                        const DoubleArray& loss) {
  const auto count = static_cast<std::size_t>(freq.size());
  if (eeff.size() != freq.size() || loss.size() != freq.size()) {
    throw std::invalid_argument("gamma: one eeff and loss per frequency");
  }
  py::array_t<std::complex<double>> gamma(static_cast<py::ssize_t>(count));
  // The empty span stands in the z0 position, which PropagationConstants does not read.
  PropagationConstants({ValuesOf(freq), {}, ValuesOf(eeff), ValuesOf(loss)},
                       {gamma.mutable_data(), count});
  return gamma;
}

}  // namespace

void BindSections(py::module_& module) {
  module.def("section_s", &SectionS, py::arg("freq"), py::arg("z0"), py::arg("eeff"),
             py::arg("loss"), py::arg("length"), py::arg("reference"));
  module.def("gamma", &Gamma, py::arg("freq"), py::arg("eeff"), py::arg("loss"));
}

}  // namespace pravelt_python
