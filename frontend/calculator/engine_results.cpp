/*
 * Converts the engine's outputs to the calculator's units; beta is tested in a local first, so a
 * non-finite value never reaches calc.beta.
 */
#include "calculator/engine_results.h"

#include <cmath>

namespace zolmer {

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
