#include "calculator/engine_results.h"

#include <cmath>
#include <cstring>

namespace zolmer {
namespace {

// The longest engine message shown; the engine's own buffer holds 255
// characters and a terminator.
constexpr std::size_t kMaxEngineMessageLength = 255;

}  // namespace

EngineUnits EngineInputs(LineType type, const KCalculator& calc) {
  const LineDims& dims = calc.Dims(type);
  const double first = type == LineType::SlotLine ? dims.G : dims.W;
  return ToEngineUnits(first, dims.G, dims.H, dims.T, calc.cond);
}

std::string EngineMessage(const char* text, std::string_view fallback) {
  if (text == nullptr) return std::string(fallback);
  return std::string(text, strnlen(text, kMaxEngineMessageLength));
}

void StoreLineResults(const EngineOutputs& outputs, KCalculator& calc) {
  calc.loss = LossPerInchToPerMetre(outputs.loss);
  calc.eff = outputs.eeff;
  const double beta = DegPerMetre(outputs.eeff, calc.freq);
  if (!std::isfinite(beta)) {
    throw DerivedResultError("The propagation constant is not a finite number");
  }
  calc.beta = beta;
}

}  // namespace zolmer
