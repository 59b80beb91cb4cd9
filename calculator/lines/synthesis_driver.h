#pragma once

#include "calculator/core/message_sink.h"
#include "calculator/lines/calculator_state.h"
#include "calculator/lines/engine_calls.h"
#include "calculator/lines/line.h"
#include "calculator/lines/line_type.h"

namespace linecalc {

// Finds, with the engine, the free dimension of one line (the width of
// microstrip and stripline, the gap of the other types) that gives its
// target impedance, starting from its current value. On success fills
// `results`: the dimensions with the one found, the loss, effective
// dielectric constant and propagation constant, and the physical length of
// the line's electrical length. On a failure returns the engine's code and
// message, or kInternalErrorCode and the synthesize error when converting
// the inputs, calling the engine or converting the dimension found raised an
// exception, and leaves `results` alone. A propagation constant or physical
// length that is not finite raises DerivedResultError.
EngineAnswer SynthesizeOneLine(const Line& line, LineResults& results);

// Synthesizes the line on the page of `type` as above, aiming at the
// impedance stored in `calc`, and stores the dimension found, the loss,
// effective dielectric constant, propagation constant and physical length;
// a failure changes nothing.
EngineAnswer SynthesizeWithEngine(LineType type, KCalculator& calc);

// Synthesizes as above and shows a failure's message with a Cancel button.
void RunSynthesis(LineType type, KCalculator& calc, MessageSink& messages);

}  // namespace linecalc
