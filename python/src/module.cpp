// The compiled core of the Python package `pravelt`: the closed-form models
// over arrays of points, the section S-parameters and the field solver. The
// package's Python code checks and broadcasts the arguments and builds the
// result objects.
#include <pybind11/pybind11.h>

#include "cli/usage_error.h"
#include "fields/cross_section.h"
#include "python/src/bindings.h"
#include "python/src/line_keywords.h"

namespace py = pybind11;

namespace pravelt_python {
namespace {

// GeometryError is pravelt.GeometryError, a ValueError; an unknown keyword
// is a TypeError as for any Python function; a stack-up that does not follow
// its format is a ValueError naming the key.
void RegisterExceptions(py::module_& module) {
  py::register_exception<fields::GeometryError>(module, "GeometryError", PyExc_ValueError);
  py::register_exception_translator([](std::exception_ptr raised) {
    try {
      if (raised) std::rethrow_exception(raised);
    } catch (const UnknownKeyword& error) {
      PyErr_SetString(PyExc_TypeError, error.what());
    } catch (const pravelt_cli::UsageError& error) {
      PyErr_SetString(PyExc_ValueError, error.what());
    }
  });
}

}  // namespace
}  // namespace pravelt_python

PYBIND11_MODULE(_core, module) {
  module.doc() = "The compiled core of pravelt: closed-form models, sections and field solver";
  pravelt_python::RegisterExceptions(module);
  pravelt_python::BindLines(module);
  pravelt_python::BindSections(module);
  pravelt_python::BindFields(module);
}
