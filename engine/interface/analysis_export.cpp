#include "analysis_export.h"

#include <cmath>

#include "deferred_checks.h"
#include "exceptions.h"
#include "fault_text.h"

namespace pravelt {

bool rejectIf(bool fails, const char* message) {
  throwIfProcessorFault();
  if (fails) setLastModelError(message);
  return fails;
}

bool checkedCondition(bool condition) {
  throwIfProcessorFault();
  return condition;
}

void storeOutput(double* target, double value) {
  throwIfProcessorFault();
  if (!std::isfinite(value)) {
    throw TEvalError(processorFaultText(FaultSignal::FloatingPoint, FloatingPointFault::Invalid),
                     "", 0);
  }
  if (DeferredChecks* const run = activeDeferredChecks()) run->noteOutputWrite(target);
  *target = value;
}

}  // namespace pravelt
