#pragma once
// Processor-fault trapping by the floating-point status flags.
//
// The engine does not install signal handlers (that would take crash handling
// away from the host program). Instead each export runs under a guard that
// clears the status flags, and the computation tests them at every point where
// a faulted value could decide a check or reach an output: an invalid
// operation, a division by zero or an overflow then ends the computation with
// a TEvalError, as a trapping processor would have.
//
// The functions live out of line on purpose: a call is a point the compiler
// does not move the arithmetic of its arguments across.

namespace pravelt {

// Saves the caller's status flags and clears them when a fault flag is among
// them; restores them on exit, so a nested export neither loses nor inherits
// the evidence of the outer call.
class FloatingPointGuard {
 public:
  FloatingPointGuard() noexcept;
  ~FloatingPointGuard();
  FloatingPointGuard(const FloatingPointGuard&) = delete;
  FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

 private:
  unsigned saved_;
};

// Throws TEvalError ("Processor Error: ...") when a fault flag is raised.
// Several raised flags name the one a processor reports first: invalid
// operation, then division by zero, then overflow. Does nothing while a
// DeferredChecks run is active on the thread (deferred_checks.h).
void throwIfProcessorFault();

// Whether a fault flag is raised, whatever the checks' mode.
bool processorFaultRaised() noexcept;

// Clears the status flags, as a guard does on entry.
void clearProcessorFlags() noexcept;

// The floating-point control state (rounding mode, and on x86-64 the
// denormal handling and exception masks), without the status flags.
unsigned floatingPointControl() noexcept;

}  // namespace pravelt
