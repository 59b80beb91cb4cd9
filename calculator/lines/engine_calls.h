#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calculator/core/engine_units.h"
#include "calculator/lines/calculator_state.h"
#include "calculator/lines/line.h"
#include "calculator/lines/line_catalog.h"
#include "calculator/lines/line_type.h"

namespace linecalc {

// The calls of the engine's analysis and synthesis exports of every line
// type, for the window's drivers and the command line alike.

// The failure texts of an analysis and a synthesis when no engine message
// can be shown: converting the inputs, calling the engine or storing the
// synthesised dimension raised an exception, or the engine gave no text.
inline constexpr std::string_view kEvaluationErrorText =
    "Evaluation error. Try different parameters";
inline constexpr std::string_view kSynthesizeErrorText =
    "Synthesize error. Try different parameters";

// The code of an internal failure, and of an exception raised around a call.
inline constexpr std::int16_t kInternalErrorCode = 2;

// The line's dimensions and the conductivity in engine units. The first
// dimension is the width, for slot line the gap.
EngineUnits EngineInputs(const Line& line);
// The same for the line on the page of `type`.
EngineUnits EngineInputs(LineType type, const KCalculator& calc);

// What an export writes, in the engine's units.
struct EngineOutputs {
  double loss = 0.0;  // dB per inch
  double z0 = 0.0;    // ohms; analysis only
  double eeff = 0.0;
  double cutoff = 0.0;          // slot line analysis only: cutoff frequency, Hz
  double slotWavelength = 0.0;  // slot line analysis only: slot wavelength, inches
};

// The outcome of one export call.
struct EngineAnswer {
  std::int16_t code = 0;  // 0 for success
  EngineOutputs outputs;
  // On a failure: the engine's message (at most its first 255 characters),
  // or the failure text of the call when the engine gave none.
  std::string message;
};

// Calls the analysis export of the line's type with `units` and the line's
// dielectric constant, loss tangent and frequency. A failure carries the
// engine's last-error text. Unguarded: GuardedAnalysis is the call for use.
EngineAnswer CallAnalysisExport(const EngineUnits& units, const Line& line);
// The same for the line on the page of `type`.
EngineAnswer CallAnalysisExport(LineType type, const EngineUnits& units, const KCalculator& calc);

// Calls the synthesis export of the line's type, aiming at the line's
// impedance. On entry `units.u` (microstrip, stripline, slot line) or `units.g`
// (the coplanar lines) holds the current value of the dimension to find; on
// success it holds the one found. A failure carries the text the export
// points at.
EngineAnswer CallSynthesisExport(EngineUnits& units, const Line& line);

// Stores the dimension found by a synthesis (`found`, as the export left it)
// in `dims`, in metres: the line catalogue's solved dimension (SolvedMember).
void StoreSynthesisedDimension(LineType type, const EngineUnits& found, LineDims& dims);

}  // namespace linecalc
