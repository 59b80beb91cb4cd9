#pragma once

#include "calculator/k_calculator.h"
#include "calculator/line_type.h"
#include "core/message_sink.h"

namespace zolmer {

// The text shown when converting the inputs, calling the engine or storing
// the synthesised dimension raised an exception.
inline constexpr std::string_view kSynthesizeErrorText = "Synthesize error. Try different parameters";

// Finds, with the engine, the free dimension of the line of `type` (the
// width of microstrip and stripline, the gap of the other types) that gives
// the impedance stored in `calc`, starting from the stored value. On success
// stores that dimension, the loss, effective dielectric constant and
// propagation constant, and the physical length of the stored electrical
// length. On a failure shows the engine's message (or the synthesize error)
// with a Cancel button and changes nothing.
void RunSynthesis(LineType type, KCalculator& calc, MessageSink& messages);

}  // namespace zolmer
