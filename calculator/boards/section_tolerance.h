#pragma once

#include <cstdint>
#include <vector>

#include "calculator/boards/shard.h"
#include "calculator/boards/tolerance.h"
#include "fields/line_sections.h"
#include "fields/solver.h"

namespace linecalc {

// A line section with ranges on some of its dimensions (named as in
// DimensionValue), solved at the ranges' corners or at random samples. The
// impedance studied is Z0 for a single line and Zdiff for a pair.
struct SectionTolerance {
  fields::SectionKind kind = fields::SectionKind::Microstrip;
  fields::LineDimensions nominal;
  std::vector<ToleranceRange> ranges;
  fields::SolveOptions options;  // its progress callback is not called
  unsigned threads = 1;
};

// The impedance of one section: Z0, or Zdiff for a pair.
double StudiedImpedance(fields::SectionKind kind, const fields::LineDimensions& dimensions,
                        const fields::SolveOptions& options);

// The impedance at every corner, in corner order (CornerValues).
std::vector<double> CornerImpedances(const SectionTolerance& study);

// The impedance of the Monte Carlo samples [range.begin, range.end), in
// index order.
std::vector<double> SampleImpedances(const SectionTolerance& study, std::uint64_t seed,
                                     SampleDistribution distribution, IndexRange range);

// The smallest and largest of the values.
struct ValueSpan {
  double min = 0, max = 0;
};
ValueSpan SpanOf(const std::vector<double>& values);

}  // namespace linecalc
