// The Plot window's work without the drawing: the engine curves of one line
// over its points, and their CSV text. Reports points per second.
#include <benchmark/benchmark.h>

#include "calculator/lines/plot_curves.h"
#include "calculator/lines/plot_setup.h"
#include "calculator/lines/tests/calculator_fixtures.h"

namespace {

using linecalc::KCalculator;
using linecalc::LineType;
using linecalc::PlotSetup;
using linecalc::testing::Fr4Microstrip;

PlotSetup Setup(int points, linecalc::RoughnessModel model) {
  PlotSetup setup;
  setup.points = points;
  setup.roughness = {model, 1e-6};
  return setup;
}

// The line and the setup are built before the loop, so the time is that of ComputePlotCurves
// alone.
void BM_PlotCurves(benchmark::State& state, linecalc::RoughnessModel model) {
  const KCalculator calc = Fr4Microstrip();
  const PlotSetup setup = Setup(static_cast<int>(state.range(0)), model);
  for (auto _ : state) {
    benchmark::DoNotOptimize(linecalc::ComputePlotCurves(LineType::Microstrip, calc, setup));
  }
  // The items are points, not calls: 20 iterations of 201 points count as 4020.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The short and the long run differ only in points, so a gap between their rates shows the cost
// that does not grow with the points.
BENCHMARK_CAPTURE(BM_PlotCurves, smooth, linecalc::RoughnessModel::Smooth)->Arg(201)->Arg(10001);
BENCHMARK_CAPTURE(BM_PlotCurves, hammerstad, linecalc::RoughnessModel::Hammerstad)->Arg(10001);

void BM_PlotCsv(benchmark::State& state) {
  const PlotSetup setup = Setup(static_cast<int>(state.range(0)), linecalc::RoughnessModel::Smooth);
  // Computed once, outside the timed loop, so that only the making of the text is measured.
  const auto curves = linecalc::ComputePlotCurves(LineType::Microstrip, Fr4Microstrip(), setup);
  for (auto _ : state) benchmark::DoNotOptimize(linecalc::PlotCsvText(curves, setup));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlotCsv)->Arg(10001);

}  // namespace
