#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calculator/boards/shard.h"
#include "calculator/boards/tolerance.h"
#include "cli/field_kind.h"
#include "fields/line_sections.h"

namespace pravelt_cli {

// --tolerance, --monte-carlo, --seed, --distribution, --samples and --shard
// of `pravelt field`, as typed.
struct ToleranceOptions {
  std::vector<std::string> tolerances;
  std::string monteCarlo;
  std::string seed;
  std::string distribution = "uniform";
  bool samples = false;
  std::string shard;
};

// What they ask for.
struct ToleranceRequest {
  std::vector<linecalc::ToleranceRange> ranges;
  std::optional<std::size_t> samples;  // Monte Carlo sample count
  std::uint64_t seed = 1;
  linecalc::SampleDistribution distribution = linecalc::SampleDistribution::Uniform;
  bool sampleRows = false;  // one row per sample instead of the summary
  linecalc::Shard shard;
  bool Any() const { return !ranges.empty(); }
};

void AddToleranceOptions(CLI::App& command, ToleranceOptions& options);

// Reads the options for a section of `kind` with the nominal `dimensions`;
// anything wrong is a UsageError naming the option.
ToleranceRequest ReadTolerances(const ToleranceOptions& options, const FieldKind& kind,
                                const fields::LineDimensions& dimensions);

// Whether any of the options is given (they need a line TYPE).
bool AnyToleranceOption(const ToleranceOptions& options);

}  // namespace pravelt_cli
