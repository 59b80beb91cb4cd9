/*
 * Builds the wording for math-library errors and processor faults by joining fixed literals; it
 * keeps no state, so calls do not depend on each other.
 */
#include "fault_text.h"

namespace pravelt {
namespace {

const char* mathErrorWord(int kind) {
  switch (kind) {
    case kMathDomain: return "domain error";
    case kMathSingularity: return "singularity error";
    case kMathOverflow: return "overflow error";
    case kMathUnderflow: return "underflow error";
    case kMathLossOfSignificance: return "total loss of sig. digits";
    default: return "";
  }
}

// A non-empty suffix brings its own colon and space, since the caller appends it directly to its
// prefix.
const char* floatingPointSuffix(FloatingPointFault fault) {
  switch (fault) {
    case FloatingPointFault::IntegerDivideByZero: return ": integer divide by zero";
    case FloatingPointFault::IntegerOverflow: return ": integer overflow";
    case FloatingPointFault::Invalid: return ": float invalid operation";
    case FloatingPointFault::DivideByZero: return ": float divide by zero";
    case FloatingPointFault::Overflow: return ": float overflow";
    case FloatingPointFault::Underflow: return ": float underflow";
    case FloatingPointFault::Precision: return ": float precision";
    case FloatingPointFault::StackFault: return ": float stack overflow or underflow";
    case FloatingPointFault::Forced: return ": float error forced";
    case FloatingPointFault::Other: return "";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "";
}

}  // namespace

// The space after the closing quote is always written, so a kind without a word leaves it at the
// end.
std::string mathErrorText(int kind, const std::string& functionName) {
  return "Eval: math library fn \"" + functionName + "\" " + mathErrorWord(kind);
}

// The fault matters only for FloatingPoint: DivideByZero then gives "Processor Error: float divide
// by zero", while Abort ignores it.
std::string processorFaultText(FaultSignal signal, FloatingPointFault fault) {
  std::string text = "Processor Error";
  switch (signal) {
    case FaultSignal::FloatingPoint: text += floatingPointSuffix(fault); break;
    case FaultSignal::IllegalInstruction: text += " illegal operation"; break;
    case FaultSignal::Abort: text += " abort intercepted"; break;
  }
  return text;
}

}  // namespace pravelt
