#include "checked_math.h"

#include <cerrno>
#include <cmath>

#include "exceptions.h"
#include "fault_text.h"

namespace pravelt::checked {
namespace {

// Classifies the error a call reported; 0 when it reported none. A range
// error with an infinite result is a singularity when the argument sits on
// the function's pole, an overflow otherwise.
int errorKind(int errorNumber, double result, bool atPole) {
  if (errorNumber == EDOM) return kMathDomain;
  if (errorNumber != ERANGE) return 0;
  if (std::isinf(result)) return atPole ? kMathSingularity : kMathOverflow;
  return kMathUnderflow;
}

template <class Function, class... Arguments>
double call(const char* name, bool atPole, Function function, Arguments... arguments) {
  const int callerErrno = errno;
  errno = 0;
  const double result = function(arguments...);
  const int kind = errorKind(errno, result, atPole);
  errno = callerErrno;
  if (kind != 0) throw TEvalError(mathErrorText(kind, name), name, kind);
  return result;
}

}  // namespace

// log and sqrt report an error only for arguments below zero (log also at
// zero), so a positive (for sqrt also zero) argument goes straight to the
// function: errno stays as it was, as the full call leaves it. The quiet
// comparisons raise no flag for a NaN, which takes the full call.
double log(double x) {
  if (std::isgreater(x, 0.0)) return std::log(x);
  return call(
      "log", x == 0.0, [](double v) { return std::log(v); }, x);
}
double log10(double x) {
  return call(
      "log10", x == 0.0, [](double v) { return std::log10(v); }, x);
}
double sqrt(double x) {
  if (std::isgreaterequal(x, 0.0)) return std::sqrt(x);
  return call(
      "sqrt", false, [](double v) { return std::sqrt(v); }, x);
}
double exp(double x) {
  return call(
      "exp", false, [](double v) { return std::exp(v); }, x);
}
double pow(double base, double exponent) {
  return call(
      "pow", base == 0.0 && exponent < 0.0, [](double b, double e) { return std::pow(b, e); }, base,
      exponent);
}
double sinh(double x) {
  return call(
      "sinh", false, [](double v) { return std::sinh(v); }, x);
}
double cosh(double x) {
  return call(
      "cosh", false, [](double v) { return std::cosh(v); }, x);
}
double tanh(double x) {
  return call(
      "tanh", false, [](double v) { return std::tanh(v); }, x);
}
double sin(double x) {
  return call(
      "sin", false, [](double v) { return std::sin(v); }, x);
}
double cos(double x) {
  return call(
      "cos", false, [](double v) { return std::cos(v); }, x);
}
double tan(double x) {
  return call(
      "tan", false, [](double v) { return std::tan(v); }, x);
}
double atan(double x) {
  return call(
      "atan", false, [](double v) { return std::atan(v); }, x);
}
double asin(double x) {
  return call(
      "asin", false, [](double v) { return std::asin(v); }, x);
}
double acos(double x) {
  return call(
      "acos", false, [](double v) { return std::acos(v); }, x);
}

}  // namespace pravelt::checked
