#pragma once
// Arithmetic for the synthesis code's own computations (search intervals,
// root finder) that faults the way a processor with its floating-point traps
// enabled would.
//
// Each operation tests the status flags right after it, so the first invalid
// operation, division by zero or overflow ends the computation with the
// TEvalError that names that fault, and a later operation cannot change the
// name. An ordered comparison (<, <=, >, >=) with a NaN operand counts as an
// invalid operation, as on a processor that traps it; equality stays quiet.

#include <cmath>

namespace pravelt {

class TrappingDouble {
 public:
  // Implicit, so constants and plain doubles mix freely with trapped values.
  TrappingDouble(double value = 0.0) : value_(value) {}  // NOLINT(google-explicit-constructor)

  double value() const { return value_; }

 private:
  double value_;
};

// Tests the status flags and returns `value`. Defined out of line and handed
// the result, so the operation producing it has run before the test.
TrappingDouble trappedResult(double value);

// Throws the invalid-operation TEvalError when either operand is NaN.
void throwIfUnordered(double a, double b);

inline TrappingDouble operator+(TrappingDouble a, TrappingDouble b) {
  return trappedResult(a.value() + b.value());
}
inline TrappingDouble operator-(TrappingDouble a, TrappingDouble b) {
  return trappedResult(a.value() - b.value());
}
inline TrappingDouble operator*(TrappingDouble a, TrappingDouble b) {
  return trappedResult(a.value() * b.value());
}
inline TrappingDouble operator/(TrappingDouble a, TrappingDouble b) {
  return trappedResult(a.value() / b.value());
}

// Negation and magnitude only touch the sign bit: they never fault.
inline TrappingDouble operator-(TrappingDouble a) { return TrappingDouble(-a.value()); }
inline TrappingDouble abs(TrappingDouble a) { return TrappingDouble(std::fabs(a.value())); }

// Square root through the checked math library: a negative argument throws
// the math-library error text for "sqrt".
TrappingDouble sqrt(TrappingDouble a);

inline bool operator<(TrappingDouble a, TrappingDouble b) {
  throwIfUnordered(a.value(), b.value());
  return a.value() < b.value();
}
inline bool operator<=(TrappingDouble a, TrappingDouble b) {
  throwIfUnordered(a.value(), b.value());
  return a.value() <= b.value();
}
inline bool operator>(TrappingDouble a, TrappingDouble b) { return b < a; }
inline bool operator>=(TrappingDouble a, TrappingDouble b) { return b <= a; }
inline bool operator==(TrappingDouble a, TrappingDouble b) { return a.value() == b.value(); }

// The larger of two values; the first when they are equal.
inline TrappingDouble larger(TrappingDouble a, TrappingDouble b) { return b > a ? b : a; }

}  // namespace pravelt
