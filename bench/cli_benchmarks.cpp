// The command line's sweep: a microstrip frequency sweep of a million points
// written as CSV to a sink that discards it, the same work split into its
// engine part and its formatting part, and the sweep on one and on every
// processor.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "cli/line_case.h"
#include "cli/output_buffer.h"
#include "cli/parallel_points.h"
#include "cli/row_writer.h"
#include "cli/sweep.h"

namespace pravelt_cli {
namespace {

constexpr std::size_t kPoints = 1'000'000;

SweepRange FrequencySweep() {
  return ParseSweepRange("freq=1GHz..20GHz:1000000", LineType::Microstrip);
}

// The whole sweep of `base` in `jobs` processes: engine call, derived results
// and CSV text per point, written to a sink that discards them.
void SweepToNullSink(benchmark::State& state, const LineCase& base, unsigned jobs) {
  const SweepRange range = FrequencySweep();
  const DisplayUnits units;
  for (auto _ : state) {
    NullSink sink;
    OutputBuffer out(sink);
    const std::unique_ptr<RowWriter> writer = MakeRowWriter(OutputFormat::Csv, false, out);
    ProgressBar progress(range.count, false);
    benchmark::DoNotOptimize(RunSweep(base, range, units, *writer, progress, jobs));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
}

// The whole sweep in this process.
void BM_CsvSweepToNullSink(benchmark::State& state) { SweepToNullSink(state, LineCase{}, 1); }
BENCHMARK(BM_CsvSweepToNullSink)->Unit(benchmark::kMillisecond);

// The engine part alone: one analysis with its derived results per point.
void BM_SweepEngineOnly(benchmark::State& state) {
  const SweepRange range = FrequencySweep();
  LineInputs inputs = ToLineInputs(LineCase{});
  for (auto _ : state) {
    for (std::size_t index = 0; index < kPoints; ++index) {
      inputs.freq = range.Point(index) * 1e9;
      LineResults results;
      benchmark::DoNotOptimize(AnalyseLine(inputs, results).ok);
      benchmark::DoNotOptimize(results);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
}
BENCHMARK(BM_SweepEngineOnly)->Unit(benchmark::kMillisecond);

// The formatting part alone: the same rows of numbers written as CSV.
void BM_SweepCsvFormattingOnly(benchmark::State& state) {
  const SweepRange range = FrequencySweep();
  LineResults results;
  AnalyseLine(ToLineInputs(LineCase{}), results);
  const std::vector<Column> columns(7);
  std::vector<Cell> cells(columns.size());
  for (auto _ : state) {
    NullSink sink;
    OutputBuffer out(sink);
    const std::unique_ptr<RowWriter> writer = MakeRowWriter(OutputFormat::Csv, false, out);
    writer->Start(columns);
    for (std::size_t index = 0; index < kPoints; ++index) {
      // Vary the numbers a little so that each row is formatted afresh.
      const double scale = 1.0 + static_cast<double>(index) * 1e-9;
      cells[0] = Cell::Number(range.Point(index));
      cells[1] = Cell::Number(results.z0 * scale);
      cells[2] = Cell::Number(results.eeff * scale);
      cells[3] = Cell::Number(results.loss * 1e-6 * scale);
      cells[4] = Cell::Number(results.beta * 1e-6 * scale);
      cells[5] = Cell::Number(results.eLength * scale);
      cells[6] = Cell{};
      writer->Row(cells);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
}
BENCHMARK(BM_SweepCsvFormattingOnly)->Unit(benchmark::kMillisecond);

// The whole sweep in worker processes: the argument is the number of jobs,
// 1 (in this process) and every processor of the machine. Points per second
// is the items rate.
void SweepJobs(benchmark::State& state, const LineCase& base) {
  const auto jobs = static_cast<unsigned>(state.range(0));
  SweepToNullSink(state, base, jobs);
  state.counters["jobs"] = jobs;
}

void BM_CsvSweepJobs(benchmark::State& state) { SweepJobs(state, LineCase{}); }
BENCHMARK(BM_CsvSweepJobs)
    ->Arg(1)
    ->Arg(static_cast<std::int64_t>(MachineJobs()))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same with a rough conductor: two more engine calls per point, so the
// engine's share, which the workers split, is larger.
void BM_RoughCsvSweepJobs(benchmark::State& state) {
  LineCase base;
  base.roughness = {linecalc::RoughnessModel::Hammerstad, 1e-6};
  SweepJobs(state, base);
}
BENCHMARK(BM_RoughCsvSweepJobs)
    ->Arg(1)
    ->Arg(static_cast<std::int64_t>(MachineJobs()))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace pravelt_cli
