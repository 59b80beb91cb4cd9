#pragma once
// The path every analysis export shares: validity checks and computation run
// under the floating-point guard, and whatever goes wrong inside becomes a
// return code and a last-error text, never an exception across the boundary.

#include <cstdint>

#include "fault_guard.h"
#include "last_model_error.h"

namespace pravelt {

enum ReturnCode : std::int16_t {
  kSuccess = 0,
  kRejected = 1,
  kInternalError = 2,
};

// Runs `body` (which returns kSuccess, or kRejected after rejectIf stored the
// message). Any exception it raises stores `internalErrorMessage` and gives
// kInternalError. A fault still pending when the body ends counts as one.
template <class Body>
std::int16_t runAnalysisExport(const char* internalErrorMessage, Body&& body) noexcept {
  FloatingPointGuard guard;
  try {
    const std::int16_t code = body();
    if (code == kSuccess) throwIfProcessorFault();
    return code;
  } catch (...) {
    setLastModelError(internalErrorMessage);
    return kInternalError;
  }
}

// One validity check. The condition was evaluated just before the call: if
// evaluating it faulted (a NaN input, an overflow) that throws here, as a
// trapping processor would have; otherwise a failing check stores `message`.
// Returns true when the export must return kRejected.
bool rejectIf(bool fails, const char* message);

// The fault test of rejectIf alone, for a model that keeps the text of a
// failed check itself: throws if evaluating `condition` faulted, else returns
// it. Being out of line, it makes the comparison happen before the test, also
// where the caller is inlined.
bool checkedCondition(bool condition);

// Writes one output. A pending fault or a non-finite value throws instead, so
// an export never reports success with NaN or infinity in an output.
void storeOutput(double* target, double value);

}  // namespace pravelt
