#pragma once
// The texts that name a math-library error or a processor fault.

#include <string>

namespace pravelt {

// Kinds of math-library error, numbered as the error records number them.
enum MathErrorKind : int {
  kMathDomain = 1,
  kMathSingularity = 2,
  kMathOverflow = 3,
  kMathUnderflow = 4,
  kMathLossOfSignificance = 5,
};

// "Eval: math library fn "<name>" <kind word>"; an unknown kind adds no word.
std::string mathErrorText(int kind, const std::string& functionName);

enum class FaultSignal { FloatingPoint, IllegalInstruction, Abort };

// The fault a floating-point signal reports.
enum class FloatingPointFault {
  IntegerDivideByZero,
  IntegerOverflow,
  Invalid,
  DivideByZero,
  Overflow,
  Underflow,
  Precision,
  StackFault,
  Forced,
  Other,
};

// "Processor Error" followed by the suffix for the signal and its fault.
std::string processorFaultText(FaultSignal signal,
                               FloatingPointFault fault = FloatingPointFault::Other);

}  // namespace pravelt
