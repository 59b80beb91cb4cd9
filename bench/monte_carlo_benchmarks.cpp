#include <benchmark/benchmark.h>

#include "calculator/boards/section_tolerance.h"
#include "monte_carlo_runs.h"

// A 1000-sample Monte Carlo study of a 50-ohm-class microstrip on a thin
// laminate at the default accuracy, with ±10 % on the width, ±5 % on the
// height and ±0.2 on er, on one thread and on two. Reported as wall-clock
// time, since the solves spread over the threads.
namespace {

linecalc::SectionTolerance Study(unsigned threads) {
  linecalc::SectionTolerance study;
  study.kind = fields::SectionKind::Microstrip;
  study.nominal = fields::LineDimensions{
      .width = 0.35e-3, .height = 0.2e-3, .thickness = 35e-6, .er = 4.3, .tand = 0.02};
  study.ranges = {{"width", 0.35e-3, 0.035e-3}, {"height", 0.2e-3, 0.01e-3}, {"er", 4.3, 0.2}};
  study.threads = threads;
  return study;
}

void BM_MonteCarloMicrostrip(benchmark::State& state) {
  const auto samples = static_cast<std::size_t>(state.range(0));
  const linecalc::SectionTolerance study = Study(static_cast<unsigned>(state.range(1)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        linecalc::SampleImpedances(study, 1, linecalc::SampleDistribution::Uniform, {0, samples}));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MonteCarloMicrostrip)->Apply(ThousandSamplesOnOneAndTwoThreads);

}  // namespace

BENCHMARK_MAIN();
