// The Plot window's work without the drawing: the engine curves of one line
// over its points, and their CSV text. Reports points per second.
#include <benchmark/benchmark.h>

#include "calculator/plot_curves.h"
#include "calculator/plot_setup.h"
#include "calculator_tests/calculator_fixtures.h"

namespace {

using zolmer::KCalculator;
using zolmer::LineType;
using zolmer::PlotSetup;
using zolmer::testing::Fr4Microstrip;

PlotSetup Setup(int points, zolmer::RoughnessModel model) {
  PlotSetup setup;
  setup.points = points;
  setup.roughness = {model, 1e-6};
  return setup;
}

void BM_PlotCurves(benchmark::State& state, zolmer::RoughnessModel model) {
  const KCalculator calc = Fr4Microstrip();
  const PlotSetup setup = Setup(static_cast<int>(state.range(0)), model);
  for (auto _ : state) {
    benchmark::DoNotOptimize(zolmer::ComputePlotCurves(LineType::Microstrip, calc, setup));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_PlotCurves, smooth, zolmer::RoughnessModel::Smooth)->Arg(201)->Arg(10001);
BENCHMARK_CAPTURE(BM_PlotCurves, hammerstad, zolmer::RoughnessModel::Hammerstad)->Arg(10001);

void BM_PlotCsv(benchmark::State& state) {
  const PlotSetup setup = Setup(static_cast<int>(state.range(0)), zolmer::RoughnessModel::Smooth);
  const auto curves = zolmer::ComputePlotCurves(LineType::Microstrip, Fr4Microstrip(), setup);
  for (auto _ : state) benchmark::DoNotOptimize(zolmer::PlotCsvText(curves, setup));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlotCsv)->Arg(10001);

}  // namespace
