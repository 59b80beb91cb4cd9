#include "calculator/boards/section_tolerance.h"

#include <algorithm>

#include "calculator/boards/dimension_access.h"
#include "calculator/boards/ordered_threads.h"

namespace linecalc {
namespace {

fields::LineDimensions WithValues(const SectionTolerance& study,
                                  const std::vector<double>& values) {
  fields::LineDimensions dimensions = study.nominal;
  for (std::size_t j = 0; j < study.ranges.size(); ++j)
    SetDimension(dimensions, study.ranges[j].name, values[j]);
  return dimensions;
}

fields::SolveOptions QuietOptions(const SectionTolerance& study) {
  fields::SolveOptions options = study.options;
  options.progress = nullptr;  // the solves run on several threads at once
  return options;
}

}  // namespace

double StudiedImpedance(fields::SectionKind kind, const fields::LineDimensions& dimensions,
                        const fields::SolveOptions& options) {
  const fields::Solution solution = fields::Solve(fields::BuildSection(kind, dimensions), options);
  return fields::IsPair(kind) ? solution.modes.value().zdiff : solution.z0;
}

std::vector<double> CornerImpedances(const SectionTolerance& study) {
  const fields::SolveOptions options = QuietOptions(study);
  return ComputeOnThreads(CornerCount(study.ranges.size()), study.threads, [&](std::size_t corner) {
    const std::vector<double> values = CornerValues(study.ranges, corner);
    return StudiedImpedance(study.kind, WithValues(study, values), options);
  });
}

std::vector<double> SampleImpedances(const SectionTolerance& study, std::uint64_t seed,
                                     SampleDistribution distribution, IndexRange range) {
  const fields::SolveOptions options = QuietOptions(study);
  return ComputeOnThreads(range.end - range.begin, study.threads, [&](std::size_t k) {
    const std::vector<double> values =
        SampleValues(study.ranges, seed, range.begin + k, distribution);
    return StudiedImpedance(study.kind, WithValues(study, values), options);
  });
}

ValueSpan SpanOf(const std::vector<double>& values) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return {*low, *high};
}

}  // namespace linecalc
