/*
 * Exposes the closed-form line models to Python: lookups of kinds, keywords and defaults, a
 * keyword check, and the evaluation of many points in one call. Each call translates the kind name
 * and the synthesize flag afresh, so no state is kept here between calls. Evaluation hands views
 * of the numpy columns to EvaluatePoints, which writes straight into the output arrays returned to
 * Python.
 */
#include "python/src/bindings.h"

#include <pybind11/complex.h>
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <vector>

#include "calculator/lines/roughness.h"
#include "cli/quantity.h"
#include "python/src/arrays.h"
#include "python/src/line_keywords.h"
#include "python/src/line_points.h"

namespace py = pybind11;

namespace pravelt_python {
namespace {

Mode ModeOf(bool synthesize) { return synthesize ? Mode::Synthesis : Mode::Analysis; }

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
  request.mode = ModeOf(synthesize);
  request.count = count;
  std::vector<DoubleArray> held;  // keeps the column buffers alive
  held.reserve(inputs.size());
  for (const auto& [name, values] : inputs) {
    const std::string key = py::cast<std::string>(name);
    const Quantity quantity = InputQuantityNamed(request.type, request.mode, key);
    // The cast may create a converted array that nothing else owns. Holding it here keeps the span
    // stored in the request valid until the evaluation ends.
    held.push_back(py::cast<DoubleArray>(values));
    // EvaluatePoints indexes every column longer than one value by point and does no size check
    // itself, so the length has to be settled here.
    CheckColumnSize(key, held.back(), count);
    request.inputs.push_back({quantity, ValuesOf(held.back())});
  }
  // Without a roughness column the model name is not even looked up, so an unknown name passes
  // unnoticed in that case.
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
    // The pointer refers to the array's data, not to the vector element, so it stays valid when
    // the vector grows.
    buffers.push_back(outputs.back().mutable_data());
  }
  std::vector<Refusal> refusals;
  {
    // Other Python threads can run while this one computes or waits for the engine lock. No Python
    // object may be touched in this scope; the lists and arrays below are built after it closes.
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

}  // namespace

void BindLines(py::module_& module) {
  module.def("line_kinds", &LineKindNames, "The closed-form line kinds");
  module.def(
      "input_keywords",
      [](const std::string& kind, bool synthesize) {
        return InputKeywords(LineTypeNamed(kind), ModeOf(synthesize));
      },
      py::arg("kind"), py::arg("synthesize"));
  module.def(
      "input_defaults",
      [](const std::string& kind, bool synthesize) {
        const LineType type = LineTypeNamed(kind);
        py::dict defaults;
        for (const std::string& key : InputKeywords(type, ModeOf(synthesize))) {
          const Quantity quantity = *pravelt_cli::FindQuantity(key);
          // Defaults come in the command line's units, where angles are in degrees: 90 becomes
          // about 1.5708 rad.
          defaults[py::str(key)] = ToModuleUnits(quantity, DefaultInput(type, quantity));
        }
        return defaults;
      },
      py::arg("kind"), py::arg("synthesize"));
  module.def(
      "check_keyword",
      [](const std::string& kind, bool synthesize, const std::string& key) {
        // Called only for its exceptions; the quantity is dropped and Python gets None.
        InputQuantityNamed(LineTypeNamed(kind), ModeOf(synthesize), key);
      },
      py::arg("kind"), py::arg("synthesize"), py::arg("key"));
  // No argument has a default, so Python must pass all six, with None for an absent roughness or
  // model.
  module.def("evaluate", &Evaluate, py::arg("kind"), py::arg("synthesize"), py::arg("inputs"),
             py::arg("count"), py::arg("roughness"), py::arg("roughness_model"));
}

}  // namespace pravelt_python
