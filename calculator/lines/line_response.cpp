#include "calculator/lines/line_response.h"

#include <cmath>
#include <utility>

#include "calculator/core/engine_units.h"
#include "calculator/lines/engine_calls.h"

namespace linecalc {
namespace {

// One analysis in base units: the engine's loss in dB per metre, or the
// engine's refusal. Inputs that cannot be converted give the window's
// evaluation error, as its analysis driver does.
struct Analysis {
  bool ok = false;
  EngineOutputs outputs;
  double loss = 0.0;  // dB per metre
  std::string message;
};

Analysis Analyse(LineType type, const KCalculator& calc) {
  Analysis analysis;
  try {
    const EngineAnswer answer = CallAnalysisExport(type, EngineInputs(type, calc), calc);
    if (answer.code != 0) {
      analysis.message = answer.message;
      return analysis;
    }
    analysis.outputs = answer.outputs;
    analysis.loss = LossPerInchToPerMetre(answer.outputs.loss);
    analysis.ok = true;
  } catch (const std::exception&) {
    analysis.message = std::string(kEvaluationErrorText);
  }
  return analysis;
}

// The conductor loss alone: the same line on a loss-free substrate. For
// microstrip and stripline the engine's loss is the sum of a conductor and a
// dielectric part and the conductor part does not depend on the loss
// tangent, so the split is exact. For the coplanar waveguide the loss is the
// real part of sqrt((R + jwL)(G + jwC)), which is R/(2 Z0) + G Z0/2 to first
// order in the small ratios R/wL and G/wC; the split is exact to that order.
// Grounded coplanar waveguide and slot line report no loss at all.
Analysis AnalyseWithoutDielectricLoss(LineType type, KCalculator calc) {
  calc.lossTan = 0.0;
  return Analyse(type, calc);
}

LinePoint Refused(std::string message) {
  LinePoint point;
  point.message = std::move(message);
  return point;
}

}  // namespace

LinePoint EvaluateLine(LineType type, const KCalculator& calc, const Roughness& roughness) {
  const Analysis full = Analyse(type, calc);
  if (!full.ok) return Refused(full.message);

  LinePoint point;
  point.ok = true;
  LineValues& values = point.values;
  values.z0 = full.outputs.z0;
  values.eeff = full.outputs.eeff;
  values.loss = full.loss;
  if (roughness.IsSmooth()) return point;

  double conductorLoss = full.loss;
  if (calc.lossTan != 0.0) {
    const Analysis conductor = AnalyseWithoutDielectricLoss(type, calc);
    if (!conductor.ok) return Refused(conductor.message);
    conductorLoss = conductor.loss;
  }
  const double dielectricLoss = full.loss - conductorLoss;
  values.roughnessFactor = RoughnessFactor(roughness.model, calc.freq, roughness.rms, calc.cond);
  values.loss = values.roughnessFactor * conductorLoss + dielectricLoss;
  return point;
}

std::vector<LinePoint> EvaluateLineResponse(LineType type, const KCalculator& calc,
                                            ResponseVariable variable, std::span<const double> xs,
                                            const Roughness& roughness) {
  KCalculator varied = calc;
  double* target = variable == ResponseVariable::Frequency
                       ? &varied.freq
                       : &(varied.Dims(type).*SynthesisedDimension(type));
  std::vector<LinePoint> points;
  points.reserve(xs.size());
  for (const double x : xs) {
    *target = x;
    LinePoint point = EvaluateLine(type, varied, roughness);
    point.x = x;
    points.push_back(std::move(point));
  }
  return points;
}

std::vector<double> SpacedPoints(double from, double to, std::size_t count, bool logarithmic) {
  std::vector<double> points(count);
  if (count == 0) return points;
  points.front() = from;
  if (count == 1) return points;
  const double last = static_cast<double>(count - 1);
  for (std::size_t i = 1; i + 1 < count; ++i) {
    const double fraction = static_cast<double>(i) / last;
    points[i] = logarithmic ? from * std::pow(to / from, fraction) : from + (to - from) * fraction;
  }
  points.back() = to;
  return points;
}

}  // namespace linecalc
