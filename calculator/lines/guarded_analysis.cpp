/*
 * Folds exceptions into the returned answer, so a caller checks one code for either kind of
 * failure.
 */
#include "calculator/lines/guarded_analysis.h"

#include <string>

namespace linecalc {

EngineAnswer GuardedAnalysis(const Line& line) {
  try {
    return CallAnalysisExport(EngineInputs(line), line);
  } catch (...) {
    return {kInternalErrorCode, {}, std::string(kEvaluationErrorText)};
  }
}

}  // namespace linecalc
