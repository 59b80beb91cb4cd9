#pragma once
// The result of the last call of a pure computation, for a sweep that repeats
// it with the same arguments (a frequency sweep repeats every
// frequency-independent part of a line). Arguments compare bit for bit, and
// with them the processor's floating-point control state (rounding mode,
// denormal handling), under which the same arguments could round otherwise.
// The owner stores a result only when computing it raised no fault and threw
// nothing, so that using it again leaves the call's code, outputs, messages
// and fault flags as they would have been.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace pravelt {

template <std::size_t ArgumentCount, class Result>
class LastCallCache {
 public:
  using Arguments = std::array<double, ArgumentCount>;

  // The stored result when `arguments` and `control` are those it was
  // computed with, else nullptr.
  const Result* find(const Arguments& arguments, unsigned control) const noexcept {
    if (!valid_ || control != control_) return nullptr;
    return std::ranges::equal(arguments, arguments_, SameBits) ? &result_ : nullptr;
  }

  void store(const Arguments& arguments, unsigned control, const Result& result) noexcept {
    arguments_ = arguments;
    control_ = control;
    result_ = result;
    valid_ = true;
  }

 private:
  static bool SameBits(double a, double b) noexcept {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  }

  bool valid_ = false;
  unsigned control_ = 0;
  Arguments arguments_{};
  Result result_{};
};

}  // namespace pravelt
