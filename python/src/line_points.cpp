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

void ReadPoint(const PointsRequest& request, std::size_t index, pravelt_cli::LineInputs& inputs) {
  for (const InputColumn& column : request.inputs) {
    inputs.*pravelt_cli::InputMember(column.quantity) =
        ToCommandLineUnits(column.quantity, ValueAt(column.values, index));
  }
  if (!request.roughness.empty()) inputs.roughness.rms = ValueAt(request.roughness, index);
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
  pravelt_cli::LineInputs inputs = DefaultInputs(request.type, request.mode);
  if (!request.roughness.empty()) inputs.roughness.model = request.roughnessModel;
  std::vector<Refusal> refusals;
  const std::lock_guard<std::mutex> hold(EngineLock());
  for (std::size_t i = 0; i < request.count; ++i) {
    ReadPoint(request, i, inputs);
    pravelt_cli::LineResults results;
    const pravelt_cli::LineOutcome outcome = pravelt_cli::RunLine(request.mode, inputs, results);
    for (std::size_t k = 0; k < quantities.size(); ++k) {
      const Quantity quantity = quantities[k];
      outputs[k][i] =
          outcome.ok ? ToModuleUnits(quantity, pravelt_cli::ResultValue(results, quantity)) : kNaN;
    }
    if (!outcome.ok) refusals.push_back({i, outcome.message});
  }
  return refusals;
}

}  // namespace pravelt_python
