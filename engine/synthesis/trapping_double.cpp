/*
 * Backs the header's operators: the status flags are tested only once the caller's operation has
 * finished, and a NaN in an ordered comparison is reported as an invalid operation.
 */
#include "trapping_double.h"

#include "checked_math.h"
#include "exceptions.h"
#include "fault_guard.h"
#include "fault_text.h"

namespace pravelt {

TrappingDouble trappedResult(double value) {
  throwIfProcessorFault();
  return TrappingDouble(value);
}

void throwIfUnordered(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) {
    throw TEvalError(processorFaultText(FaultSignal::FloatingPoint, FloatingPointFault::Invalid),
                     "", 0);
  }
}

TrappingDouble sqrt(TrappingDouble a) { return TrappingDouble(checked::sqrt(a.value())); }

}  // namespace pravelt
