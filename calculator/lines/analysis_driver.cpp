#include "calculator/lines/analysis_driver.h"

#include <string>

#include "calculator/lines/engine_results.h"

namespace linecalc {
namespace {

// Converts the inputs and calls the engine; an exception raised by either
// ends the analysis with the evaluation error.
EngineAnswer GuardedAnalysis(LineType type, const KCalculator& calc) {
  try {
    return CallAnalysisExport(type, EngineInputs(type, calc), calc);
  } catch (...) {
    return {kInternalErrorCode, {}, std::string(kEvaluationErrorText)};
  }
}

}  // namespace

EngineAnswer AnalyseWithEngine(LineType type, KCalculator& calc) {
  EngineAnswer answer = GuardedAnalysis(type, calc);
  if (answer.code != 0) return answer;
  calc.imped = answer.outputs.z0;
  StoreLineResults(answer.outputs, calc);
  calc.eLength = RequireFinite(calc.beta * calc.length, "electrical length");
  return answer;
}

void RunAnalysis(LineType type, KCalculator& calc, MessageSink& messages) {
  const EngineAnswer answer = AnalyseWithEngine(type, calc);
  if (answer.code != 0) messages.ShowError(answer.message, MessageButton::Cancel);
}

}  // namespace linecalc
