#include "python/src/line_points.h"

#include <limits>
#include <mutex>
#include <numbers>

#include "calculator/lines/line_catalog.h"
#include "cli/line_request.h"

namespace pravelt_python {
namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsAngle(Quantity quantity) {
  return quantity == Quantity::ELength || quantity == Quantity::Beta;
}

// Serialises the engine calls of all threads: a refusal's message is read
// from the engine's one last-error text right after the call that set it.
std::mutex& EngineLock() {
  static std::mutex lock;
  return lock;
}

double ValueAt(std::span<const double> values, std::size_t index) {
  return values.size() == 1 ? values[0] : values[index];
}

// The inputs of a case given nothing: the first-start values, as the command
// line takes them (the dimension a synthesis finds starts from its own).
pravelt_cli::LineInputs DefaultInputs(LineType type, Mode mode) {
  pravelt_cli::LineCase lineCase;
  lineCase.type = type;
  lineCase.mode = mode;
  return pravelt_cli::ToLineInputs(lineCase);
}

// An input column bound to its place in the command line's inputs, with
// its unit conversion decided once.
struct BoundColumn {
  std::span<const double> values;
  double pravelt_cli::LineInputs::*member;
  bool angle;
};

double CommandLineValue(const BoundColumn& column, std::size_t index) {
  const double value = ValueAt(column.values, index);
  return column.angle ? value * kDegreesPerRadian : value;
}

// Writes the inputs every point shares into `inputs` once, and returns the
// columns that vary from point to point.
std::vector<BoundColumn> SetSharedInputs(const PointsRequest& request,
                                         pravelt_cli::LineInputs& inputs) {
  std::vector<BoundColumn> varying;
  for (const InputColumn& column : request.inputs) {
    const BoundColumn bound{column.values, pravelt_cli::InputMember(column.quantity),
                            IsAngle(column.quantity)};
    if (bound.values.size() == 1) {
      inputs.*bound.member = CommandLineValue(bound, 0);
    } else {
      varying.push_back(bound);
    }
  }
  if (request.roughness.size() == 1) inputs.roughness.rms = request.roughness[0];
  return varying;
}

void ReadPoint(const PointsRequest& request, std::span<const BoundColumn> varying,
               std::size_t index, pravelt_cli::LineInputs& inputs) {
  for (const BoundColumn& column : varying) inputs.*column.member = CommandLineValue(column, index);
  if (request.roughness.size() > 1) inputs.roughness.rms = request.roughness[index];
}

void WriteRefusedPoint(std::span<double* const> outputs, std::size_t index) {
  for (double* output : outputs) output[index] = kNaN;
}

}  // namespace

double ToCommandLineUnits(Quantity quantity, double value) {
  return IsAngle(quantity) ? value * kDegreesPerRadian : value;
}

double ToModuleUnits(Quantity quantity, double value) {
  return IsAngle(quantity) ? value / kDegreesPerRadian : value;
}

std::vector<Quantity> OutputQuantities(LineType type, Mode mode) {
  std::vector<Quantity> quantities = pravelt_cli::ResultQuantities(type, mode);
  if (!linecalc::HasLoss(type)) std::erase(quantities, Quantity::Loss);
  return quantities;
}

std::vector<Refusal> EvaluatePoints(const PointsRequest& request,
                                    std::span<double* const> outputs) {
  const std::vector<Quantity> quantities = OutputQuantities(request.type, request.mode);
  std::vector<bool> angles;
  for (const Quantity quantity : quantities) angles.push_back(IsAngle(quantity));
  pravelt_cli::LineInputs inputs = DefaultInputs(request.type, request.mode);
  if (!request.roughness.empty()) inputs.roughness.model = request.roughnessModel;
  const std::vector<BoundColumn> varying = SetSharedInputs(request, inputs);
  std::vector<Refusal> refusals;
  const std::lock_guard<std::mutex> hold(EngineLock());
  for (std::size_t i = 0; i < request.count; ++i) {
    ReadPoint(request, varying, i, inputs);
    pravelt_cli::LineResults results;
    const pravelt_cli::LineOutcome outcome = pravelt_cli::RunLine(request.mode, inputs, results);
    if (!outcome.ok) {
      WriteRefusedPoint(outputs, i);
      refusals.push_back({i, outcome.message});
      continue;
    }
    for (std::size_t k = 0; k < quantities.size(); ++k) {
      const double value = pravelt_cli::ResultValue(results, quantities[k]);
      outputs[k][i] = angles[k] ? value / kDegreesPerRadian : value;
    }
  }
  return refusals;
}

}  // namespace pravelt_python
