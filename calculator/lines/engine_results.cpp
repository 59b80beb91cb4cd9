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

void FillLineResults(const EngineOutputs& outputs, double freq, LineResults& results) {
  results.loss = LossPerInchToPerMetre(outputs.loss);
  results.eeff = outputs.eeff;
  results.beta = RequireFinite(DegPerMetre(outputs.eeff, freq), "propagation constant");
}

}  // namespace linecalc
