#include "calculator/boards/tolerance.h"

#include "calculator/boards/counter_random.h"

namespace linecalc {
namespace {

// The normal distribution's range is 3 sigma.
constexpr double kSigmasInRange = 3.0;

double SampleOffset(std::uint64_t seed, std::uint64_t index, std::uint64_t stream,
                    SampleDistribution distribution) {
  if (distribution == SampleDistribution::Normal) {
    return TruncatedNormalAt(seed, index, stream, kSigmasInRange) / kSigmasInRange;
  }
  return 2.0 * UniformAt(seed, index, stream, 0) - 1.0;
}

}  // namespace

std::size_t CornerCount(std::size_t ranges) { return std::size_t{1} << ranges; }

std::vector<double> CornerValues(std::span<const ToleranceRange> ranges, std::size_t corner) {
  std::vector<double> values;
  for (std::size_t j = 0; j < ranges.size(); ++j) {
    const bool high = (corner >> j) & 1U;
    values.push_back(ranges[j].nominal + (high ? ranges[j].halfRange : -ranges[j].halfRange));
  }
  return values;
}

std::vector<double> SampleValues(std::span<const ToleranceRange> ranges, std::uint64_t seed,
                                 std::uint64_t index, SampleDistribution distribution) {
  std::vector<double> values;
  for (std::size_t j = 0; j < ranges.size(); ++j) {
    const double offset = SampleOffset(seed, index, j, distribution);
    values.push_back(ranges[j].nominal + offset * ranges[j].halfRange);
  }
  return values;
}

}  // namespace linecalc
