#include "calculator/lines/synthesis_driver.h"

#include <string>

#include "calculator/lines/engine_results.h"

namespace linecalc {
namespace {

// Converts the inputs, calls the engine and stores the dimension it found;
// an exception raised by any of them ends the synthesis with the synthesize
// error.
EngineAnswer GuardedSynthesis(LineType type, KCalculator& calc) {
  try {
    EngineUnits units = EngineInputs(type, calc);
    EngineAnswer answer = CallSynthesisExport(type, units, calc);
    if (answer.code == 0) StoreSynthesisedDimension(type, units, calc.Dims(type));
    return answer;
  } catch (...) {
    return {kInternalErrorCode, {}, std::string(kSynthesizeErrorText)};
  }
}

}  // namespace

EngineAnswer SynthesizeWithEngine(LineType type, KCalculator& calc) {
  EngineAnswer answer = GuardedSynthesis(type, calc);
  if (answer.code != 0) return answer;
  StoreLineResults(answer.outputs, calc);
  calc.length = RequireFinite(calc.eLength / calc.beta, "physical length");
  return answer;
}

void RunSynthesis(LineType type, KCalculator& calc, MessageSink& messages) {
  const EngineAnswer answer = SynthesizeWithEngine(type, calc);
  if (answer.code != 0) messages.ShowError(answer.message, MessageButton::Cancel);
}

}  // namespace linecalc
