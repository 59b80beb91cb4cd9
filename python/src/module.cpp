// The compiled core of the Python package `pravelt`: the closed-form models
// over arrays of points, the section S-parameters and the field solver. The
// package's Python code checks and broadcasts the arguments and builds the
// result objects.
#include <pybind11/complex.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "calculator/lines/roughness.h"
#include "cli/field_kind.h"
#include "cli/quantity.h"
#include "cli/stackup_file.h"
#include "cli/usage_error.h"
#include "python/src/field_solve.h"
#include "python/src/line_keywords.h"
#include "python/src/line_points.h"
#include "python/src/section_network.h"

namespace py = pybind11;

namespace pravelt_python {
namespace {

using DoubleArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

std::span<const double> ValuesOf(const DoubleArray& array) {
  return {array.data(), static_cast<std::size_t>(array.size())};
}

// The number of values of an input column must be 1 or the point count.
void CheckColumnSize(const std::string& key, const DoubleArray& array, std::size_t count) {
  const auto size = static_cast<std::size_t>(array.size());
  if (size != 1 && size != count) {
    throw std::invalid_argument(key + ": " + std::to_string(size) + " values for " +
                                std::to_string(count) + " points");
  }
}

linecalc::RoughnessModel RoughnessModelOf(const std::string& name) {
  if (const auto model = linecalc::RoughnessModelNamed(name)) return *model;
  throw std::invalid_argument("unknown roughness model \"" + name +
                              "\" (smooth, hammerstad or groiss)");
}

// Analyses (`synthesize` false) or synthesizes the points given as columns
// of `inputs`; returns the output arrays by key and the refusals as (index,
// message) pairs.
py::tuple Evaluate(const std::string& kind, bool synthesize, const py::dict& inputs,
                   std::size_t count, std::optional<DoubleArray> roughness,
                   std::optional<std::string> roughnessModel) {
  PointsRequest request;
  request.type = LineTypeNamed(kind);
  request.mode = synthesize ? Mode::Synthesis : Mode::Analysis;
  request.count = count;
  std::vector<DoubleArray> held;  // keeps the column buffers alive
  held.reserve(inputs.size());
  for (const auto& [name, values] : inputs) {
    const std::string key = py::cast<std::string>(name);
    const Quantity quantity = InputQuantityNamed(request.type, request.mode, key);
    held.push_back(py::cast<DoubleArray>(values));
    CheckColumnSize(key, held.back(), count);
    request.inputs.push_back({quantity, ValuesOf(held.back())});
  }
  if (roughness) {
    CheckColumnSize("roughness", *roughness, count);
    request.roughness = ValuesOf(*roughness);
    request.roughnessModel = RoughnessModelOf(roughnessModel.value_or("hammerstad"));
  }

  const std::vector<Quantity> quantities = OutputQuantities(request.type, request.mode);
  std::vector<DoubleArray> outputs;
  std::vector<double*> buffers;
  for (std::size_t k = 0; k < quantities.size(); ++k) {
    outputs.emplace_back(static_cast<py::ssize_t>(count));
    buffers.push_back(outputs.back().mutable_data());
  }
  std::vector<Refusal> refusals;
  {
    const py::gil_scoped_release release;
    refusals = EvaluatePoints(request, buffers);
  }
  py::dict results;
  for (std::size_t k = 0; k < quantities.size(); ++k) {
    results[py::str(std::string(pravelt_cli::Info(quantities[k]).key))] = outputs[k];
  }
  py::list refused;
  for (const Refusal& refusal : refusals)
    refused.append(py::make_tuple(refusal.index, refusal.message));
  return py::make_tuple(results, refused);
}

py::array_t<std::complex<double>> SectionS(const DoubleArray& freq, const DoubleArray& z0,
                                           const DoubleArray& eeff, const DoubleArray& loss,
                                           double length, double reference) {
  const auto count = static_cast<std::size_t>(freq.size());
  if (z0.size() != freq.size() || eeff.size() != freq.size() || loss.size() != freq.size()) {
    throw std::invalid_argument("section: one z0, eeff and loss per frequency");
  }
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
  PropagationConstants({ValuesOf(freq), {}, ValuesOf(eeff), ValuesOf(loss)},
                       {gamma.mutable_data(), count});
  return gamma;
}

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
fields::Solution SolveReleased(Solve solve) {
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
  return SolutionDict(SolveReleased([&] { return SolveLineSection(kind, chosen, values); }));
}

// Solves the stackup of a JSON text (`isPath` false) or of the file at a
// path.
py::dict SolveStackup(const std::string& source, bool isPath, const std::string& accuracy,
                      std::optional<double> frequency) {
  const fields::Accuracy chosen = AccuracyOf(accuracy);
  const fields::CrossSection section =
      isPath ? pravelt_cli::ReadStackupFile(source) : pravelt_cli::ReadStackup(source);
  const double freq = frequency.value_or(DefaultFieldFrequency());
  return SolutionDict(SolveReleased([&] { return SolveCrossSection(section, chosen, freq); }));
}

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
  using namespace pravelt_python;
  module.doc() = "The compiled core of pravelt: closed-form models, sections and field solver";
  RegisterExceptions(module);
  module.def("line_kinds", &LineKindNames, "The closed-form line kinds");
  module.def("field_kinds", [] {
    const auto names = pravelt_cli::FieldKindNames();
    return std::vector<std::string>(names.begin(), names.end());
  });
  module.def(
      "input_keywords",
      [](const std::string& kind, bool synthesize) {
        return InputKeywords(LineTypeNamed(kind), synthesize ? Mode::Synthesis : Mode::Analysis);
      },
      py::arg("kind"), py::arg("synthesize"));
  module.def(
      "input_defaults",
      [](const std::string& kind, bool synthesize) {
        const LineType type = LineTypeNamed(kind);
        py::dict defaults;
        for (const std::string& key :
             InputKeywords(type, synthesize ? Mode::Synthesis : Mode::Analysis)) {
          const Quantity quantity = *pravelt_cli::FindQuantity(key);
          defaults[py::str(key)] = ToModuleUnits(quantity, DefaultInput(type, quantity));
        }
        return defaults;
      },
      py::arg("kind"), py::arg("synthesize"));
  module.def(
      "check_keyword",
      [](const std::string& kind, bool synthesize, const std::string& key) {
        InputQuantityNamed(LineTypeNamed(kind), synthesize ? Mode::Synthesis : Mode::Analysis, key);
      },
      py::arg("kind"), py::arg("synthesize"), py::arg("key"));
  module.def("evaluate", &Evaluate, py::arg("kind"), py::arg("synthesize"), py::arg("inputs"),
             py::arg("count"), py::arg("roughness"), py::arg("roughness_model"));
  module.def("section_s", &SectionS, py::arg("freq"), py::arg("z0"), py::arg("eeff"),
             py::arg("loss"), py::arg("length"), py::arg("reference"));
  module.def("default_field_freq", &DefaultFieldFrequency);
  module.def("gamma", &Gamma, py::arg("freq"), py::arg("eeff"), py::arg("loss"));
  module.def("solve_field", &SolveField, py::arg("kind"), py::arg("accuracy"), py::arg("values"));
  module.def("solve_stackup", &SolveStackup, py::arg("source"), py::arg("is_path"),
             py::arg("accuracy"), py::arg("freq"));
}
