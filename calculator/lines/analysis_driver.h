#pragma once

#include "calculator/core/message_sink.h"
#include "calculator/lines/calculator_state.h"
#include "calculator/lines/engine_calls.h"
#include "calculator/lines/line.h"
#include "calculator/lines/line_type.h"

namespace linecalc {

// Analyses one line with the engine. On success fills `results`: the
// engine's impedance, effective dielectric constant and loss (in dB per
// metre), the propagation constant at the line's frequency, the electrical
// length of its physical length and, for a slot line, the cutoff frequency
// and slot wavelength. On a failure returns the engine's code and message,
// or kInternalErrorCode and the evaluation error when converting the inputs
// or calling the engine raised an exception, and leaves `results` alone. A
// propagation constant or electrical length that is not finite raises
// DerivedResultError.
EngineAnswer AnalyseOneLine(const Line& line, LineResults& results);

// Analyses the line on the page of `type` as above and stores the loss,
// impedance, effective dielectric constant, propagation constant and
// electrical length in `calc`; a failure leaves `calc` unchanged.
EngineAnswer AnalyseWithEngine(LineType type, KCalculator& calc);

// Analyses as above and shows a failure's message with a Cancel button.
void RunAnalysis(LineType type, KCalculator& calc, MessageSink& messages);

}  // namespace linecalc
