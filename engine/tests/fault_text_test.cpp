/*
 * Pins the exact wording of the two fault-text functions, using tables of inputs and complete
 * expected strings. One table varies the numeric kind with the function name held at "log"; the
 * other pairs a signal with a floating-point fault.
 */
#include <gtest/gtest.h>

#include "fault_text.h"

namespace {

using pravelt::FaultSignal;
using pravelt::FloatingPointFault;

// Kinds 1 to 5 each add their own description. The values 0, 6 and -1 must yield the prefix alone,
// including the space after the closing quote.
TEST(FaultText, MathErrorTextForEveryKind) {
  const struct {
    int kind;
    const char* expected;
  } rows[] = {
      {1, "Eval: math library fn \"log\" domain error"},
      {2, "Eval: math library fn \"log\" singularity error"},
      {3, "Eval: math library fn \"log\" overflow error"},
      {4, "Eval: math library fn \"log\" underflow error"},
      {5, "Eval: math library fn \"log\" total loss of sig. digits"},
      {0, "Eval: math library fn \"log\" "},
      {6, "Eval: math library fn \"log\" "},
      {-1, "Eval: math library fn \"log\" "},
  };
  for (const auto& row : rows)
    EXPECT_EQ(pravelt::mathErrorText(row.kind, "log"), row.expected) << row.kind;
}

// Under the FloatingPoint signal, Other leaves the bare prefix. The remaining two signals are
// tested with Other only, and their text follows the prefix without a colon.
TEST(FaultText, ProcessorFaultTextForEveryRow) {
  const struct {
    FaultSignal signal;
    FloatingPointFault fault;
    const char* expected;
  } rows[] = {
      {FaultSignal::FloatingPoint, FloatingPointFault::IntegerDivideByZero,
       "Processor Error: integer divide by zero"},
      {FaultSignal::FloatingPoint, FloatingPointFault::IntegerOverflow,
       "Processor Error: integer overflow"},
      {FaultSignal::FloatingPoint, FloatingPointFault::Invalid,
       "Processor Error: float invalid operation"},
      {FaultSignal::FloatingPoint, FloatingPointFault::DivideByZero,
       "Processor Error: float divide by zero"},
      {FaultSignal::FloatingPoint, FloatingPointFault::Overflow, "Processor Error: float overflow"},
      {FaultSignal::FloatingPoint, FloatingPointFault::Underflow,
       "Processor Error: float underflow"},
      {FaultSignal::FloatingPoint, FloatingPointFault::Precision,
       "Processor Error: float precision"},
      {FaultSignal::FloatingPoint, FloatingPointFault::StackFault,
       "Processor Error: float stack overflow or underflow"},
      {FaultSignal::FloatingPoint, FloatingPointFault::Forced,
       "Processor Error: float error forced"},
      {FaultSignal::FloatingPoint, FloatingPointFault::Other, "Processor Error"},
      {FaultSignal::IllegalInstruction, FloatingPointFault::Other,
       "Processor Error illegal operation"},
      {FaultSignal::Abort, FloatingPointFault::Other, "Processor Error abort intercepted"},
  };
  // The expected texts all differ, so the one printed on a failure identifies its row.
  for (const auto& row : rows)
    EXPECT_EQ(pravelt::processorFaultText(row.signal, row.fault), row.expected);
}

}  // namespace
