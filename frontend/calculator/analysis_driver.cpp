/*
 * Runs one engine analysis and copies the results into the calculator only when the engine answers
 * with code 0; an exception from converting the inputs or from the call becomes an ordinary error
 * answer.
 */
#include "calculator/analysis_driver.h"

#include <string>

#include "calculator/engine_results.h"

namespace zolmer {

EngineAnswer AnalyseWithEngine(LineType type, KCalculator& calc) {
  EngineAnswer answer;
  try {
    answer = CallAnalysisExport(type, EngineInputs(type, calc), calc);
  } catch (...) {
    return {kInternalErrorCode, {}, std::string(kEvaluationErrorText)};
  }
  if (answer.code != 0) return answer;
  calc.imped = answer.outputs.z0;
  StoreLineResults(answer.outputs, calc);
  // StoreLineResults has just renewed beta, so this product has to come after it.
  calc.eLength = calc.beta * calc.length;
  return answer;
}

void RunAnalysis(LineType type, KCalculator& calc, MessageSink& messages) {
  const EngineAnswer answer = AnalyseWithEngine(type, calc);
  if (answer.code != 0) messages.ShowError(answer.message, MessageButton::Cancel);
}

}  // namespace zolmer
