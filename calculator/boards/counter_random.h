#pragma once

#include <cstdint>

namespace linecalc {

// Random numbers addressed by a key rather than drawn from a stream: the
// same (seed, index, stream, draw) always gives the same number, whatever
// was drawn before, which keeps parallel and split runs identical.

// Vigna's SplitMix64 finaliser (Steele, Lea and Flood, "Fast splittable
// pseudorandom number generators", OOPSLA 2014): a bijective mix of 64 bits.
std::uint64_t MixBits(std::uint64_t value);

// A uniform number in [0, 1) from the key.
double UniformAt(std::uint64_t seed, std::uint64_t index, std::uint64_t stream, std::uint64_t draw);

// A standard normal number cut off at ±limit, from the Box-Muller transform
// (Box and Muller, Ann. Math. Statist. 29, 1958) of the key's draws; a pair
// that falls beyond the limit is replaced by the next pair.
double TruncatedNormalAt(std::uint64_t seed, std::uint64_t index, std::uint64_t stream,
                         double limit);

}  // namespace linecalc
