#pragma once

#include "calculator/core/message_sink.h"
#include "calculator/lines/engine_calls.h"
#include "calculator/lines/k_calculator.h"
#include "calculator/lines/line_type.h"

namespace linecalc {

// Finds, with the engine, the free dimension of the line of `type` (the
// width of microstrip and stripline, the gap of the other types) that gives
// the impedance stored in `calc`, starting from the stored value. On success
// stores that dimension, the loss, effective dielectric constant and
// propagation constant, and the physical length of the stored electrical
// length. On a failure returns the engine's code and message, or
// kInternalErrorCode and the synthesize error when converting the inputs,
// calling the engine or storing the dimension raised an exception, and
// changes nothing. A propagation constant or physical length that is not
// finite raises DerivedResultError.
EngineAnswer SynthesizeWithEngine(LineType type, KCalculator& calc);

// Synthesizes as above and shows a failure's message with a Cancel button.
void RunSynthesis(LineType type, KCalculator& calc, MessageSink& messages);

}  // namespace linecalc
