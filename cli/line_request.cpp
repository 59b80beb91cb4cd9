#include "cli/line_request.h"

#include <utility>

#include "calculator/core/engine_units.h"
#include "calculator/lines/analysis_driver.h"
#include "calculator/lines/engine_results.h"
#include "calculator/lines/line_response.h"
#include "calculator/lines/synthesis_driver.h"

namespace pravelt_cli {

linecalc::KCalculator CalculatorStateOf(const LineInputs& in) {
  linecalc::KCalculator calc;
  linecalc::LineDims& dims = calc.Dims(in.type);
  dims.W = in.width;
  dims.G = in.gap;
  dims.H = in.height;
  // The slot line has no thickness of its own: the engine always receives 0.
  dims.T = in.type == LineType::SlotLine ? 0.0 : in.thickness;
  calc.freq = in.freq;
  calc.cond = in.cond;
  calc.length = in.length;
  calc.lossTan = in.tand;
  calc.er = in.er;
  calc.imped = in.z0;
  calc.eLength = in.eLength;
  return calc;
}

namespace {

using Driver = linecalc::EngineAnswer (*)(LineType, linecalc::KCalculator&);

// Runs one of the window's engine drivers on the line and takes its results
// from the calculator state. A derived result that is not finite is a
// failure like any other.
LineOutcome Run(Driver drive, const LineInputs& inputs, LineResults& results,
                linecalc::EngineOutputs& outputs) {
  linecalc::KCalculator calc = CalculatorStateOf(inputs);
  try {
    linecalc::EngineAnswer answer = drive(inputs.type, calc);
    if (answer.code != 0) return {false, std::move(answer.message)};
    outputs = answer.outputs;
  } catch (const linecalc::DerivedResultError& error) {
    return {false, error.what()};
  }
  if (!inputs.roughness.IsSmooth()) {
    linecalc::LinePoint rough = linecalc::EvaluateLine(inputs.type, calc, inputs.roughness);
    if (!rough.ok) return {false, std::move(rough.message)};
    calc.loss = rough.values.loss;
  }
  const linecalc::LineDims& dims = calc.Dims(inputs.type);
  results.z0 = calc.imped;
  results.eeff = calc.eff;
  results.loss = calc.loss;
  results.beta = calc.beta;
  results.eLength = calc.eLength;
  results.length = calc.length;
  results.width = dims.W;
  results.gap = dims.G;
  return {};
}

}  // namespace

LineOutcome AnalyseLine(const LineInputs& inputs, LineResults& results) {
  linecalc::EngineOutputs outputs;
  LineOutcome outcome = Run(&linecalc::AnalyseWithEngine, inputs, results, outputs);
  if (outcome.ok && inputs.type == LineType::SlotLine) {
    results.cutoff = outputs.cutoff;
    results.slotWavelength = linecalc::InchesToMetres(outputs.slotWavelength);
  }
  return outcome;
}

LineOutcome SynthesizeLine(const LineInputs& inputs, LineResults& results) {
  linecalc::EngineOutputs outputs;
  return Run(&linecalc::SynthesizeWithEngine, inputs, results, outputs);
}

}  // namespace pravelt_cli
