#pragma once

#include "calculator/k_calculator.h"
#include "calculator/line_type.h"
#include "core/message_sink.h"

namespace zolmer {

// The text shown when converting the inputs or calling the engine raised an
// exception during an analysis.
inline constexpr std::string_view kEvaluationErrorText = "Evaluation error. Try different parameters";

// Analyses the line of `type` described by `calc` with the engine. On success
// stores the loss, impedance, effective dielectric constant, propagation
// constant and electrical length (from the physical length) in `calc`. On a
// failure shows the engine's message (or the evaluation error) with a Cancel
// button and leaves `calc` unchanged.
void RunAnalysis(LineType type, KCalculator& calc, MessageSink& messages);

}  // namespace zolmer
