#pragma once
// The path every analysis export shares: validity checks and computation run
// under the floating-point guard, and whatever goes wrong inside becomes a
// return code and a last-error text, never an exception across the boundary.

#include <cstdint>

#include "deferred_checks.h"
#include "fault_guard.h"
#include "last_model_error.h"

namespace pravelt {

enum ReturnCode : std::int16_t {
  kSuccess = 0,
  kRejected = 1,
  kInternalError = 2,
};

// Runs `body` (which returns kSuccess, or kRejected after rejectIf stored the
// message), testing the fault flags at every check. Any exception it raises
// stores `internalErrorMessage` and gives kInternalError. A fault still
// pending when the body ends counts as one. Expects the flags clear.
template <class Body>
std::int16_t runCheckedStepByStep(const char* internalErrorMessage, Body& body) noexcept {
  try {
    const std::int16_t code = body();
    if (code == kSuccess) throwIfProcessorFault();
    return code;
  } catch (...) {
    setLastModelError(internalErrorMessage);
    return kInternalError;
  }
}

// Runs `body` once with the fault checks deferred; returns true with its code
// in `code` when no fault flag was raised and nothing threw, so that the run
// did what runCheckedStepByStep does. Otherwise undoes its writes and
// returns false.
template <class Body>
bool runWithDeferredChecks(Body& body, std::int16_t& code) noexcept {
  DeferredChecks run;
  try {
    code = body();
    if (!processorFaultRaised()) return true;
  } catch (...) {
  }
  run.undo();
  return false;
}

// The analysis export's path: under the floating-point guard, the body runs
// with one fault test at its end; only when that finds a fault (or the body
// throws) does it run again with the test at every step, which gives the
// code, outputs and message the user sees.
template <class Body>
std::int16_t runAnalysisExport(const char* internalErrorMessage, Body&& body) noexcept {
  FloatingPointGuard guard;
  std::int16_t code = kSuccess;
  if (runWithDeferredChecks(body, code)) return code;
  clearProcessorFlags();
  return runCheckedStepByStep(internalErrorMessage, body);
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
