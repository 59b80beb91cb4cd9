// Synthesis on the field solver: the time to find a width or a spacing for a
// target impedance at the default accuracy, and the solves it spends.
#include <benchmark/benchmark.h>

#include "fields/section_synthesis.h"

namespace {

fields::LineDimensions BoardDimensions() {
  return fields::LineDimensions{.width = 0.2e-3,
                                .spacing = 0.2e-3,
                                .height = 0.2e-3,
                                .thickness = 35e-6,
                                .er = 4.3,
                                .tand = 0.02};
}

void Synthesize(benchmark::State& state, fields::SectionKind kind,
                fields::SolvedDimension dimension, double targetOhms) {
  int solves = 0;
  for (auto _ : state) {
    const fields::SynthesisResult result =
        fields::SynthesizeSection(kind, BoardDimensions(), dimension, targetOhms);
    benchmark::DoNotOptimize(result.value);
    solves = result.solves;
  }
  state.counters["solves"] = solves;
}

void BM_MicrostripWidthFor50Ohm(benchmark::State& state) {
  Synthesize(state, fields::SectionKind::Microstrip, fields::SolvedDimension::Width, 50);
}
BENCHMARK(BM_MicrostripWidthFor50Ohm)->Unit(benchmark::kMillisecond);

void BM_DiffMicrostripSpacingFor100Ohm(benchmark::State& state) {
  Synthesize(state, fields::SectionKind::DiffMicrostrip, fields::SolvedDimension::Spacing, 100);
}
BENCHMARK(BM_DiffMicrostripSpacingFor100Ohm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
