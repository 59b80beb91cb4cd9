#pragma once

#include <cstddef>
#include <string_view>

#include "calculator/boards/shard.h"
#include "cli/display.h"
#include "cli/line_case.h"
#include "cli/output_buffer.h"
#include "cli/progress_bar.h"
#include "cli/row_writer.h"
#include "cli/subcommand.h"

namespace pravelt_cli {

// Most points a sweep may have.
inline constexpr std::size_t kMaxSweepPoints = 100'000'000;

// NAME=START..STOP:COUNT[:log]: COUNT values of one quantity from START to
// STOP, evenly spaced or (log) in a constant ratio. STOP is taken in
// START's unit; the points are computed in that unit, as if typed into the
// window, so "freq=1GHz..2GHz:11" gives 1, 1.1, ... 2 GHz exactly.
struct SweepRange {
  Quantity quantity = Quantity::Freq;
  QuantityValue start;
  double stop = 0.0;  // in the unit of start
  std::size_t count = 1;
  bool logarithmic = false;

  // The point at `index`, in the unit of start.
  double Point(std::size_t index) const;
};

// Reads a --vary text for a line of `type`; anything wrong is a UsageError.
SweepRange ParseSweepRange(std::string_view text, LineType type);

// One analysis or synthesis of `base` per point of `range`, written as rows
// of the varied quantity, the results and an error column. A failing point
// carries the engine's message and the sweep goes on. Returns
// kExitEngineFailure when any point failed. With more than one job the points
// are computed in that many worker processes (see ComputeInOrder); the rows
// are the same, in the same order. A shard computes only its part of the
// points (see linecalc::ShardRange).
int RunSweep(const LineCase& base, const SweepRange& range, const DisplayUnits& units,
             RowWriter& writer, ProgressBar& progress, unsigned jobs = 1,
             const linecalc::Shard& shard = {});

// Adds `sweep`: TYPE, --vary, the quantities (with --z0 every point is a
// synthesis), the roughness, --jobs and the output options; CSV by default.
Subcommand AddSweepCommand(CLI::App& app);

}  // namespace pravelt_cli
