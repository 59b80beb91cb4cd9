#include "calculator/tools/closed_form.h"

#include <exception>

#include "calculator/lines/engine_calls.h"

namespace linecalc {

ClosedFormAnswer ClosedFormOf(LineType type, const KCalculator& calc) {
  ClosedFormAnswer answer;
  try {
    const EngineAnswer engine = CallAnalysisExport(type, EngineInputs(type, calc), calc);
    if (engine.code != 0) {
      answer.refused = true;
      answer.message = engine.message;
      return answer;
    }
    answer.z0 = engine.outputs.z0;
    answer.eeff = engine.outputs.eeff;
  } catch (const std::exception&) {
    // The analysis driver reports a failed conversion of the inputs the same way.
    answer.refused = true;
    answer.message = std::string(kEvaluationErrorText);
  }
  return answer;
}

}  // namespace linecalc
