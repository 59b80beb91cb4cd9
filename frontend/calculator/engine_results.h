#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "calculator/k_calculator.h"
#include "calculator/line_type.h"
#include "core/engine_units.h"

namespace zolmer {

// What the analysis and synthesis drivers share: the engine units of a line,
// the engine's message text and the storing of the results.

// The line's dimensions and the conductivity in engine units. The first
// dimension is the width, for slot line the gap.
EngineUnits EngineInputs(LineType type, const KCalculator& calc);

// The engine's outputs that both drivers store.
struct EngineOutputs {
  double loss = 0.0;  // dB per inch
  double z0 = 0.0;    // ohms
  double eeff = 0.0;
};

// The engine's message as the user sees it: at most its first 255
// characters. A null text gives `fallback`.
std::string EngineMessage(const char* text, std::string_view fallback);

// Raised when a result derived after a successful engine call is not a
// finite number; it reaches the application's error handling.
class DerivedResultError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Stores the loss in dB per metre, the effective dielectric constant and the
// propagation constant in degrees per metre at the stored frequency.
void StoreLineResults(const EngineOutputs& outputs, KCalculator& calc);

}  // namespace zolmer
