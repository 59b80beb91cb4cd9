#include "cli/line_request.h"

#include <utility>

#include "calculator/lines/analysis_driver.h"
#include "calculator/lines/engine_results.h"
#include "calculator/lines/line_response.h"
#include "calculator/lines/synthesis_driver.h"

namespace pravelt_cli {

linecalc::Line LineOf(const LineInputs& in) {
  linecalc::Line line;
  line.type = in.type;
  line.dims.W = in.width;
  line.dims.G = in.gap;
  line.dims.H = in.height;
  // The slot line has no thickness of its own: the engine always receives 0.
  line.dims.T = in.type == LineType::SlotLine ? 0.0 : in.thickness;
  line.er = in.er;
  line.lossTan = in.tand;
  line.cond = in.cond;
  line.freq = in.freq;
  line.length = in.length;
  line.z0 = in.z0;
  line.eLength = in.eLength;
  return line;
}

namespace {

using Driver = linecalc::EngineAnswer (*)(const linecalc::Line&, linecalc::LineResults&);

void CopyResults(const linecalc::LineResults& from, LineResults& to) {
  to.z0 = from.z0;
  to.eeff = from.eeff;
  to.loss = from.loss;
  to.beta = from.beta;
  to.eLength = from.eLength;
  to.length = from.length;
  to.width = from.dims.W;
  to.gap = from.dims.G;
}

enum class RoughLossFrom { EngineAnswer, AnalysisAtResult };

// The loss of the line with a rough conductor. After an analysis the
// engine's loss is at hand, and one more engine call (a loss tangent of 0)
// gives its conductor part. After a synthesis the line is first analysed at
// the dimension found, as a plot or sweep of it would be: the synthesis
// export's own loss may differ from that analysis in the last digits.
linecalc::RoughLoss RoughLineLoss(const linecalc::Line& used, double engineLoss,
                                  const linecalc::Roughness& roughness, RoughLossFrom from) {
  if (roughness.IsSmooth() || from == RoughLossFrom::EngineAnswer) {
    return linecalc::RoughConductorLoss(used, engineLoss, roughness);
  }
  const linecalc::LinePoint point = linecalc::EvaluateLine(used, roughness);
  if (!point.ok) return {false, 0.0, 1.0, point.message};
  return {true, point.values.loss, point.values.roughnessFactor, {}};
}

// Runs one of the one-line drivers; a derived result that is not finite is
// a failure like any other.
LineOutcome Run(Driver drive, RoughLossFrom from, const LineInputs& inputs,
                linecalc::LineResults& results) {
  const linecalc::Line line = LineOf(inputs);
  try {
    linecalc::EngineAnswer answer = drive(line, results);
    if (answer.code != 0) return {false, std::move(answer.message)};
  } catch (const linecalc::DerivedResultError& error) {
    return {false, error.what()};
  }
  linecalc::Line used = line;
  used.dims = results.dims;
  const linecalc::RoughLoss rough = RoughLineLoss(used, results.loss, inputs.roughness, from);
  if (!rough.ok) return {false, rough.message};
  results.loss = rough.loss;
  return {};
}

}  // namespace

LineOutcome AnalyseLine(const LineInputs& inputs, LineResults& results) {
  linecalc::LineResults found;
  LineOutcome outcome = Run(&linecalc::AnalyseOneLine, RoughLossFrom::EngineAnswer, inputs, found);
  if (!outcome.ok) return outcome;
  CopyResults(found, results);
  if (inputs.type == LineType::SlotLine) {
    results.cutoff = found.cutoff;
    results.slotWavelength = found.slotWavelength;
  }
  return outcome;
}

LineOutcome SynthesizeLine(const LineInputs& inputs, LineResults& results) {
  linecalc::LineResults found;
  LineOutcome outcome =
      Run(&linecalc::SynthesizeOneLine, RoughLossFrom::AnalysisAtResult, inputs, found);
  if (outcome.ok) CopyResults(found, results);
  return outcome;
}

}  // namespace pravelt_cli
