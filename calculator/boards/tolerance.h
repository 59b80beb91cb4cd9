#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace linecalc {

// A symmetric range nominal ± halfRange on one named input of a solve.
struct ToleranceRange {
  std::string name;
  double nominal = 0;
  double halfRange = 0;
};

// How Monte Carlo samples spread over a range: evenly, or as a normal
// distribution whose 3 sigma is the half range, cut off at the range's ends.
enum class SampleDistribution { Uniform, Normal };

// At most this many ranges: their corners take 2^k solves.
inline constexpr std::size_t kMaxTolerances = 10;

// The number of corners of k ranges, 2^k.
std::size_t CornerCount(std::size_t ranges);

// The inputs at corner `corner` (0 to 2^k - 1): bit j of the index picks the
// low (0) or high (1) end of range j.
std::vector<double> CornerValues(std::span<const ToleranceRange> ranges, std::size_t corner);

// The inputs of Monte Carlo sample `index`. Each value depends only on the
// seed, the sample's index and the range's position, so any part of the
// samples, computed anywhere and in any order, draws the same numbers.
std::vector<double> SampleValues(std::span<const ToleranceRange> ranges, std::uint64_t seed,
                                 std::uint64_t index, SampleDistribution distribution);

}  // namespace linecalc
