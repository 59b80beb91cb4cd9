#include "calculator/boards/counter_random.h"

#include <cmath>
#include <numbers>

namespace linecalc {
namespace {

constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15ULL;

}  // namespace

std::uint64_t MixBits(std::uint64_t value) {
  value += kGolden;
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
  return value ^ (value >> 31);
}

double UniformAt(std::uint64_t seed, std::uint64_t index, std::uint64_t stream,
                 std::uint64_t draw) {
  const std::uint64_t bits = MixBits(MixBits(MixBits(MixBits(seed) ^ index) ^ stream) ^ draw);
  // The top 53 bits as a fraction: every double in [0, 1) on a 2^-53 grid.
  return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

double TruncatedNormalAt(std::uint64_t seed, std::uint64_t index, std::uint64_t stream,
                         double limit) {
  // Within ±3 about 99.7 % of the pairs are kept; the bound on the tries
  // only guards against a limit near 0.
  constexpr std::uint64_t kMaxTries = 1000;
  for (std::uint64_t pair = 0; pair < kMaxTries; ++pair) {
    const double u1 = 1.0 - UniformAt(seed, index, stream, 2 * pair);  // (0, 1]
    const double u2 = UniformAt(seed, index, stream, 2 * pair + 1);
    const double normal = std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    if (std::abs(normal) <= limit) return normal;
  }
  return 0.0;
}

}  // namespace linecalc
