/*
 * Copies page state into a line and results back, an analysis leaving the physical length and a
 * synthesis the impedance untouched.
 */
#include "calculator/lines/page_line.h"

namespace linecalc {

Line LineOf(LineType type, const KCalculator& calc) {
  Line line;
  line.type = type;
  line.dims = calc.Dims(type);
  line.er = calc.er;
  line.lossTan = calc.lossTan;
  line.cond = calc.cond;
  line.freq = calc.freq;
  line.length = calc.length;
  line.z0 = calc.imped;
  line.eLength = calc.eLength;
  return line;
}

void StoreAnalysis(const LineResults& results, KCalculator& calc) {
  // Overwrites the target impedance that a later synthesis reads through LineOf.
  calc.imped = results.z0;
  calc.loss = results.loss;
  calc.eff = results.eeff;
  calc.beta = results.beta;
  calc.eLength = results.eLength;
}

void StoreSynthesis(LineType type, const LineResults& results, KCalculator& calc) {
  // Replaces the whole set, so results.dims must carry the unchanged dimensions too.
  calc.Dims(type) = results.dims;
  calc.loss = results.loss;
  calc.eff = results.eeff;
  calc.beta = results.beta;
  calc.length = results.length;
}

}  // namespace linecalc
