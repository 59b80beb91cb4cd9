#pragma once

#include "calculator/core/message_sink.h"
#include "calculator/lines/engine_calls.h"
#include "calculator/lines/k_calculator.h"
#include "calculator/lines/line_type.h"

namespace linecalc {

// Analyses the line of `type` described by `calc` with the engine. On success
// stores the loss, impedance, effective dielectric constant, propagation
// constant and electrical length (from the physical length) in `calc`. On a
// failure returns the engine's code and message, or kInternalErrorCode and
// the evaluation error when converting the inputs or calling the engine
// raised an exception, and leaves `calc` unchanged. A propagation constant
// or electrical length that is not finite raises DerivedResultError.
EngineAnswer AnalyseWithEngine(LineType type, KCalculator& calc);

// Analyses as above and shows a failure's message with a Cancel button.
void RunAnalysis(LineType type, KCalculator& calc, MessageSink& messages);

}  // namespace linecalc
