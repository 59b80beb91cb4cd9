#pragma once

#include <pybind11/pybind11.h>

namespace pravelt_python {

// The functions of the module `pravelt._core`, by area.
void BindLines(pybind11::module_& module);     // closed-form kinds, keywords and points
void BindSections(pybind11::module_& module);  // section S-parameters, propagation constants
void BindFields(pybind11::module_& module);    // the field solver and stack-ups

}  // namespace pravelt_python
