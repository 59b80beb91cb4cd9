#include "calculator/lines/line_response.h"

#include <cmath>
#include <utility>

#include "calculator/core/engine_units.h"
#include "calculator/lines/guarded_analysis.h"
#include "calculator/lines/line_catalog.h"
#include "calculator/lines/page_line.h"

namespace linecalc {
namespace {

// The engine's loss of an analysis in dB per metre, or the engine's refusal.
struct Analysis {
  bool ok = false;
  EngineOutputs outputs;
  double loss = 0.0;  // dB per metre
  std::string message;
};

Analysis Analyse(const Line& line) {
  const EngineAnswer answer = GuardedAnalysis(line);
  if (answer.code != 0) return {false, {}, 0.0, answer.message};
  return {true, answer.outputs, LossPerInchToPerMetre(answer.outputs.loss), {}};
}

// The conductor loss alone: the same line on a loss-free substrate. For
// microstrip and stripline the engine's loss is the sum of a conductor and a
// dielectric part and the conductor part does not depend on the loss
// tangent, so the split is exact. For the coplanar waveguide the loss is the
// real part of sqrt((R + jwL)(G + jwC)), which is R/(2 Z0) + G Z0/2 to first
// order in the small ratios R/wL and G/wC; the split is exact to that order.
// Grounded coplanar waveguide and slot line report no loss at all.
Analysis AnalyseWithoutDielectricLoss(Line line) {
  line.lossTan = 0.0;
  return Analyse(line);
}

LinePoint Refused(std::string message) {
  LinePoint point;
  point.message = std::move(message);
  return point;
}

}  // namespace

RoughLoss RoughConductorLoss(const Line& line, double engineLoss, const Roughness& roughness) {
  RoughLoss rough{true, engineLoss, 1.0, {}};
  if (roughness.IsSmooth()) return rough;
  double conductorLoss = engineLoss;
  if (line.lossTan != 0.0) {
    const Analysis conductor = AnalyseWithoutDielectricLoss(line);
    if (!conductor.ok) return {false, 0.0, 1.0, conductor.message};
    conductorLoss = conductor.loss;
  }
  const double dielectricLoss = engineLoss - conductorLoss;
  rough.factor = RoughnessFactor(roughness.model, line.freq, roughness.rms, line.cond);
  rough.loss = rough.factor * conductorLoss + dielectricLoss;
  return rough;
}

LinePoint EvaluateLine(const Line& line, const Roughness& roughness) {
  const Analysis full = Analyse(line);
  if (!full.ok) return Refused(full.message);
  const RoughLoss rough = RoughConductorLoss(line, full.loss, roughness);
  if (!rough.ok) return Refused(rough.message);

  LinePoint point;
  point.ok = true;
  point.values = {full.outputs.z0, full.outputs.eeff, rough.loss, rough.factor};
  return point;
}

LinePoint EvaluateLine(LineType type, const KCalculator& calc, const Roughness& roughness) {
  return EvaluateLine(LineOf(type, calc), roughness);
}

std::vector<LinePoint> EvaluateLineResponse(const Line& line, ResponseVariable variable,
                                            std::span<const double> xs,
                                            const Roughness& roughness) {
  Line varied = line;
  double* target = variable == ResponseVariable::Frequency
                       ? &varied.freq
                       : &(varied.dims.*SolvedMember(line.type));
  std::vector<LinePoint> points;
  points.reserve(xs.size());
  for (const double x : xs) {
    *target = x;
    LinePoint point = EvaluateLine(varied, roughness);
    point.x = x;
    points.push_back(std::move(point));
  }
  return points;
}

std::vector<LinePoint> EvaluateLineResponse(LineType type, const KCalculator& calc,
                                            ResponseVariable variable, std::span<const double> xs,
                                            const Roughness& roughness) {
  return EvaluateLineResponse(LineOf(type, calc), variable, xs, roughness);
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
