#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "calculator/boards/board_json.h"
#include "calculator/boards/stackup_study.h"
#include "monte_carlo_runs.h"

// The Stack-up window's work on the six-layer example board of the stack-up
// format's description (an edge-coupled pair on L3 between two planes, and
// a coated microstrip on L1) at the default accuracy: one Solve, a goal seek
// of the width, and a 1000-sample Monte Carlo study of each with +-10 % on the
// width and the dielectrics' thickness and +-0.2 on er on one thread and on
// two.
// Reported as wall-clock time, since the samples spread over the threads.
namespace {

linecalc::BoardFile Example(const char* kind, const char* layer) {
  std::ifstream stream(PRAVELT_DOCS_DIR "/stackups/six-layer-board.json");
  std::ostringstream text;
  text << stream.rdbuf();
  linecalc::BoardFile file = linecalc::ReadBoardFile(text.str());
  file.structure.kind = kind;
  file.structure.layer = layer;
  file.structure.referenceAbove.reset();
  file.structure.referenceBelow.reset();
  return file;
}

void BM_StackupSolve(benchmark::State& state, const char* kind, const char* layer) {
  const linecalc::BoardFile file = Example(kind, layer);
  for (auto _ : state) benchmark::DoNotOptimize(linecalc::SolveStackup(file, {}));
}
BENCHMARK_CAPTURE(BM_StackupSolve, microstrip_L1, "microstrip", "L1")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StackupSolve, diff_stripline_L3, "diff-stripline", "L3")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_StackupGoalSeekWidth(benchmark::State& state, const char* kind, const char* layer,
                             double target) {
  const linecalc::BoardFile file = Example(kind, layer);
  const linecalc::GoalRequest request{linecalc::GoalDimension::Width, 0, target};
  for (auto _ : state) benchmark::DoNotOptimize(linecalc::SeekGoal(file, request, {}));
}
BENCHMARK_CAPTURE(BM_StackupGoalSeekWidth, microstrip_50ohm, "microstrip", "L1", 50.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StackupGoalSeekWidth, diff_stripline_90ohm, "diff-stripline", "L3", 90.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_StackupMonteCarlo(benchmark::State& state, const char* kind, const char* layer) {
  linecalc::StackupStudy study;
  study.file = Example(kind, layer);
  study.ranges = linecalc::StackupRanges(
      study.file, {study.file.structure.dimensions.width * 0.1, 0, 0.1, 0.2});
  study.threads = static_cast<unsigned>(state.range(1));
  const auto samples = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        linecalc::StackupSamples(study, 1, linecalc::SampleDistribution::Uniform, samples));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_StackupMonteCarlo, microstrip_L1, "microstrip", "L1")
    ->Apply(ThousandSamplesOnOneAndTwoThreads);
BENCHMARK_CAPTURE(BM_StackupMonteCarlo, diff_stripline_L3, "diff-stripline", "L3")
    ->Apply(ThousandSamplesOnOneAndTwoThreads);

}  // namespace

BENCHMARK_MAIN();
