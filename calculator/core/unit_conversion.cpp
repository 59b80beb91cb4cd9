#include "calculator/core/unit_conversion.h"

namespace linecalc {

double ToBaseUnit(UnitFamily family, int unitIndex, double value, MessageSink& messages) {
  const std::optional<double> factor = UnitFactor(family, unitIndex);
  if (!factor) {
    messages.ShowError(InvalidUnitMessage(family), MessageButton::Ok);
    return 1.0;
  }
  return value * *factor;
}

double FromBaseUnit(UnitFamily family, int unitIndex, double value, MessageSink& messages) {
  const double factor = ToBaseUnit(family, unitIndex, 1.0, messages);
  return value / factor;
}

}  // namespace linecalc
