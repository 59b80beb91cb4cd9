/*
 * Exposes the field solver to Python. Each solving function turns the accuracy text into the
 * solver's value, runs the solve with the GIL released and builds a dict from the plain C++
 * result. Python objects may only be touched while the GIL is held, so the dict is built after the
 * released part has ended.
 */
#include "python/src/bindings.h"

#include <pybind11/complex.h>
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cli/field_kind.h"
#include "cli/stackup_file.h"
#include "python/src/field_solve.h"

namespace py = pybind11;

namespace pravelt_python {
namespace {

// The flat copy relies on the new array being in C order, pybind11's default, so values are taken
// row by row: for size 2, values[1] lands in row 0, column 1. The matrix must hold no more than
// size * size values, or the copy would run past the array's end.
py::array MatrixArray(const fields::Matrix& matrix) {
  py::array_t<double> array({matrix.size, matrix.size});
  std::copy(matrix.values.begin(), matrix.values.end(), array.mutable_data());
  return array;
}

py::dict SolutionDict(const fields::Solution& solution) {
  py::dict result;
  result["c"] = MatrixArray(solution.c);
  result["c0"] = MatrixArray(solution.c0);
  result["l"] = MatrixArray(solution.l);
  result["g"] = MatrixArray(solution.g);
  result["z0"] = solution.z0;
  result["eeff"] = solution.eeff;
  result["error"] = solution.error;
  result["cells"] = solution.cells;
  result["seconds"] = solution.seconds;
  // Without modes these keys are absent rather than None, so Python code must test for them before
  // reading.
  if (solution.modes) {
    const fields::CoupledModes& modes = *solution.modes;
    result["zodd"] = modes.zodd;
    result["zeven"] = modes.zeven;
    result["zdiff"] = modes.zdiff;
    result["zcomm"] = modes.zcomm;
    result["eeff_odd"] = modes.eeffOdd;
    result["eeff_even"] = modes.eeffEven;
  }
  return result;
}

// Solves with the GIL released; a mesh beyond the memory budget is a
// refusal of the cross-section at that accuracy, like a GeometryError.
template <typename Solve>
auto SolveReleased(Solve solve) -> decltype(solve()) {
  // The guard takes the GIL back when it goes out of scope, on a return and on an exception alike,
  // so pybind11 holds it again when it translates the error. Until then `solve` must not touch a
  // Python object.
  const py::gil_scoped_release release;
  try {
    return solve();
  } catch (const fields::MeshTooLarge& error) {
    throw fields::GeometryError(error.what());
  }
}

py::dict SolveField(const std::string& kind, const std::string& accuracy,
                    const std::vector<FieldValue>& values) {
  const fields::Accuracy chosen = AccuracyOf(accuracy);
  // SolveReleased has returned, and the GIL is held again, before SolutionDict starts. The lambda
  // can capture by reference because it runs within this call.
  return SolutionDict(SolveReleased([&] { return SolveLineSection(kind, chosen, values); }));
}

// The solution at the dimension found, with that dimension under its
// keyword and the number of solves, as `pravelt field --json` gives them.
py::dict SynthesizeField(const std::string& kind, const std::string& accuracy,
                         const std::vector<FieldValue>& values, double ohms, bool differential,
                         const std::string& solve) {
  const fields::Accuracy chosen = AccuracyOf(accuracy);
  const FieldDesign design = SolveReleased([&] {
    return SynthesizeLineSection(kind, chosen, values, {ohms, differential, solve});
  });
  py::dict result = SolutionDict(design.solution);
  result[py::str(design.key)] = design.value;
  result["solves"] = design.solves;
  return result;
}

// Solves the stackup of a JSON text (`isPath` false) or of the file at a
// path.
py::dict SolveStackup(const std::string& source, bool isPath, const std::string& accuracy,
                      std::optional<double> frequency) {
  const fields::Accuracy chosen = AccuracyOf(accuracy);
  // The stackup is read before the GIL is released, so errors from reading do not pass through the
  // handler in SolveReleased.
  const fields::CrossSection section =
      isPath ? pravelt_cli::ReadStackupFile(source) : pravelt_cli::ReadStackup(source);
  // None from Python arrives as an empty optional and selects the default frequency.
  const double freq = frequency.value_or(DefaultFieldFrequency());
  return SolutionDict(SolveReleased([&] { return SolveCrossSection(section, chosen, freq); }));
}

}  // namespace

void BindFields(py::module_& module) {
  module.def("field_kinds", [] {
    const auto names = pravelt_cli::FieldKindNames();
    return std::vector<std::string>(names.begin(), names.end());
  });
  module.def("default_field_freq", &DefaultFieldFrequency);
  module.def("solve_field", &SolveField, py::arg("kind"), py::arg("accuracy"), py::arg("values"));
  module.def("synthesize_field", &SynthesizeField, py::arg("kind"), py::arg("accuracy"),
             py::arg("values"), py::arg("ohms"), py::arg("differential"), py::arg("solve"));
  // No argument is given a default here, so the caller has to pass `freq` even when it is None.
  module.def("solve_stackup", &SolveStackup, py::arg("source"), py::arg("is_path"),
             py::arg("accuracy"), py::arg("freq"));
}

}  // namespace pravelt_python
