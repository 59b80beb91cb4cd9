#include "calculator/lines/analysis_driver.h"

#include "calculator/core/engine_units.h"
#include "calculator/lines/engine_results.h"
#include "calculator/lines/guarded_analysis.h"
#include "calculator/lines/page_line.h"

namespace linecalc {

EngineAnswer AnalyseOneLine(const Line& line, LineResults& results) {
  EngineAnswer answer = GuardedAnalysis(line);
  if (answer.code != 0) return answer;
  LineResults made;
  made.dims = line.dims;
  made.z0 = answer.outputs.z0;
  FillLineResults(answer.outputs, line.freq, made);
  made.length = line.length;
  made.eLength = RequireFinite(made.beta * line.length, "electrical length");
  made.cutoff = answer.outputs.cutoff;
  made.slotWavelength = InchesToMetres(answer.outputs.slotWavelength);
  results = made;
  return answer;
}

EngineAnswer AnalyseWithEngine(LineType type, KCalculator& calc) {
  LineResults results;
  EngineAnswer answer = AnalyseOneLine(LineOf(type, calc), results);
  if (answer.code == 0) StoreAnalysis(results, calc);
  return answer;
}

void RunAnalysis(LineType type, KCalculator& calc, MessageSink& messages) {
  const EngineAnswer answer = AnalyseWithEngine(type, calc);
  if (answer.code != 0) messages.ShowError(answer.message, MessageButton::Cancel);
}

}  // namespace linecalc
