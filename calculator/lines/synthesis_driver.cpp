#include "calculator/lines/synthesis_driver.h"

#include <string>

#include "calculator/lines/engine_results.h"
#include "calculator/lines/page_line.h"

namespace linecalc {
namespace {

// Converts the inputs, calls the engine and puts the dimension it found in
// `found`; an exception raised by any of them ends the synthesis with the
// synthesize error.
EngineAnswer GuardedSynthesis(const Line& line, LineDims& found) {
  try {
    EngineUnits units = EngineInputs(line);
    EngineAnswer answer = CallSynthesisExport(units, line);
    if (answer.code == 0) StoreSynthesisedDimension(line.type, units, found);
    return answer;
  } catch (...) {
    return {kInternalErrorCode, {}, std::string(kSynthesizeErrorText)};
  }
}

}  // namespace

EngineAnswer SynthesizeOneLine(const Line& line, LineResults& results) {
  LineDims found = line.dims;
  EngineAnswer answer = GuardedSynthesis(line, found);
  if (answer.code != 0) return answer;
  LineResults made;
  made.dims = found;
  made.z0 = line.z0;
  FillLineResults(answer.outputs, line.freq, made);
  made.eLength = line.eLength;
  made.length = RequireFinite(line.eLength / made.beta, "physical length");
  results = made;
  return answer;
}

EngineAnswer SynthesizeWithEngine(LineType type, KCalculator& calc) {
  LineResults results;
  EngineAnswer answer = SynthesizeOneLine(LineOf(type, calc), results);
  if (answer.code == 0) StoreSynthesis(type, results, calc);
  return answer;
}

void RunSynthesis(LineType type, KCalculator& calc, MessageSink& messages) {
  const EngineAnswer answer = SynthesizeWithEngine(type, calc);
  if (answer.code != 0) messages.ShowError(answer.message, MessageButton::Cancel);
}

}  // namespace linecalc
