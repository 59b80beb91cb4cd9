#pragma once

#include <pybind11/numpy.h>

#include <cstddef>
#include <span>
#include <string>

namespace pravelt_python {

// An array of doubles as the core reads it: contiguous, converted from any
// numeric array.
using DoubleArray =
    pybind11::array_t<double, pybind11::array::c_style | pybind11::array::forcecast>;

inline std::span<const double> ValuesOf(const DoubleArray& array) {
  return {array.data(), static_cast<std::size_t>(array.size())};
}

// The number of values of an input column must be 1 or the point count; a
// std::invalid_argument names the column otherwise.
void CheckColumnSize(const std::string& key, const DoubleArray& array, std::size_t count);

}  // namespace pravelt_python
