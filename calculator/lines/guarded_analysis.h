#pragma once

#include "calculator/lines/engine_calls.h"
#include "calculator/lines/line.h"

namespace linecalc {

// The one guarded call of an analysis export, shared by the analysis
// driver, the line response (plot, sweep, Touchstone) and the field check's
// closed form: converts the line's inputs and calls the export of its type.
// A refusal carries the engine's last-error text; an exception raised by the
// conversion or the call gives kInternalErrorCode and the evaluation error.
EngineAnswer GuardedAnalysis(const Line& line);

}  // namespace linecalc
