#include "calculator/lines/engine_results.h"

#include <cmath>
#include <string>

namespace linecalc {

double RequireFinite(double value, const char* quantity) {
  if (!std::isfinite(value)) {
    throw DerivedResultError(std::string("The ") + quantity + " is not a finite number");
  }
  return value;
}

void StoreLineResults(const EngineOutputs& outputs, KCalculator& calc) {
  calc.loss = LossPerInchToPerMetre(outputs.loss);
  calc.eff = outputs.eeff;
  calc.beta = RequireFinite(DegPerMetre(outputs.eeff, calc.freq), "propagation constant");
}

}  // namespace linecalc
