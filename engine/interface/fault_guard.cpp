#include "fault_guard.h"

#include "exceptions.h"
#include "fault_text.h"

namespace pravelt {

FloatingPointGuard::FloatingPointGuard() noexcept {
    std::fegetexceptflag(&saved_, FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
}

FloatingPointGuard::~FloatingPointGuard() { std::fesetexceptflag(&saved_, FE_ALL_EXCEPT); }

void throwIfProcessorFault() {
    const int raised = std::fetestexcept(kFaultFlags);
    if (raised == 0) return;
    const FloatingPointFault fault = (raised & FE_INVALID)     ? FloatingPointFault::Invalid
                                     : (raised & FE_DIVBYZERO) ? FloatingPointFault::DivideByZero
                                                               : FloatingPointFault::Overflow;
    throw TEvalError(processorFaultText(FaultSignal::FloatingPoint, fault), "", 0);
}

}  // namespace pravelt
