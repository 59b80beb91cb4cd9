#include "fault_guard.h"

#include <cfenv>

#include "deferred_checks.h"
#include "exceptions.h"
#include "fault_text.h"

#if defined(__x86_64__) && defined(__SSE2__)
#include <immintrin.h>
#endif

namespace pravelt {
namespace {

// The status flags that count as processor faults; underflow and inexact results do not.
constexpr unsigned kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

#if defined(__x86_64__) && defined(__SSE2__)
// On x86-64 the flags live in MXCSR (SSE arithmetic) and in the x87 status
// word, with the same bit layout as the FE_ macros. Reading and writing them
// directly costs a few cycles, where the portable fenv calls reload the whole
// x87 environment. Saved x87 flags are handed back through MXCSR, which
// fetestexcept reads as well.
constexpr unsigned kFlagBits = FE_ALL_EXCEPT;

unsigned readFlags() noexcept {
  unsigned short x87Status;
  __asm__ volatile("fnstsw %0" : "=am"(x87Status));
  return (_mm_getcsr() | x87Status) & kFlagBits;
}

// The x87 status bits fnclex clears: the six flags, stack fault, error
// summary and busy.
constexpr unsigned short kX87ClearedBits = 0x80FF;

// Leaves the state as clearing the x87 flags and loading MXCSR would, but
// skips either write when it would change nothing: loading MXCSR waits for
// the arithmetic in flight, and at the end of a call the flags are most
// often those the caller had (inexact).
void writeFlags(unsigned flags) noexcept {
  unsigned short x87Status;
  __asm__ volatile("fnstsw %0" : "=am"(x87Status));
  if ((x87Status & kX87ClearedBits) != 0) __asm__ volatile("fnclex");
  const unsigned csr = _mm_getcsr();
  const unsigned wanted = (csr & ~kFlagBits) | (flags & kFlagBits);
  if (wanted != csr) _mm_setcsr(wanted);
}
unsigned readControl() noexcept { return _mm_getcsr() & ~kFlagBits; }
#else
unsigned readControl() noexcept { return static_cast<unsigned>(std::fegetround()); }

unsigned readFlags() noexcept { return static_cast<unsigned>(std::fetestexcept(FE_ALL_EXCEPT)); }

void writeFlags(unsigned flags) noexcept {
  std::feclearexcept(FE_ALL_EXCEPT);
  if (flags != 0) std::feraiseexcept(static_cast<int>(flags));
}
#endif

}  // namespace

// The checks test only the fault flags, so the caller's other flags (an
// inexact result, an underflow) may stay raised during the call; clearing
// them would cost an MXCSR load on almost every call. The destructor puts
// back exactly the caller's flags either way.
FloatingPointGuard::FloatingPointGuard() noexcept : saved_(readFlags()) {
  if ((saved_ & kFaultFlags) != 0) writeFlags(0);
}

FloatingPointGuard::~FloatingPointGuard() { writeFlags(saved_); }

bool processorFaultRaised() noexcept { return (readFlags() & kFaultFlags) != 0; }

void clearProcessorFlags() noexcept { writeFlags(0); }

unsigned floatingPointControl() noexcept { return readControl(); }

void throwIfProcessorFault() {
  if (activeDeferredChecks() != nullptr) return;
  const unsigned raised = readFlags() & kFaultFlags;
  if (raised == 0) return;
  const FloatingPointFault fault = (raised & FE_INVALID)     ? FloatingPointFault::Invalid
                                   : (raised & FE_DIVBYZERO) ? FloatingPointFault::DivideByZero
                                                             : FloatingPointFault::Overflow;
  throw TEvalError(processorFaultText(FaultSignal::FloatingPoint, fault), "", 0);
}

}  // namespace pravelt
