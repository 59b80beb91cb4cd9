#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "calculator/core/engine_units.h"
#include "pravelt.h"
#include "python/src/line_points.h"

namespace {

using pravelt_python::InputColumn;
using pravelt_python::Quantity;

// pravelt.analyze("microstrip", width=0.38e-3, height=0.2e-3,
// thickness=35e-6, er=4.3, freq=<range(0) points from 1 to 20 GHz>): the
// loop over points, one engine call each, without Python. Items per second
// is points per second.
void BM_MicrostripFrequencySweep(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<double> freqs(count);
  for (std::size_t i = 0; i < count; ++i) {
    freqs[i] = 1e9 + 19e9 * static_cast<double>(i) / static_cast<double>(count - 1);
  }
  const std::vector<double> width{0.38e-3}, height{0.2e-3}, thickness{35e-6}, er{4.3};
  pravelt_python::PointsRequest request;
  request.count = count;
  request.inputs = {InputColumn{Quantity::Width, width}, InputColumn{Quantity::Height, height},
                    InputColumn{Quantity::Thickness, thickness}, InputColumn{Quantity::Er, er},
                    InputColumn{Quantity::Freq, freqs}};
  const std::size_t outputs = pravelt_python::OutputQuantities(request.type, request.mode).size();
  std::vector<std::vector<double>> columns(outputs, std::vector<double>(count));
  std::vector<double*> buffers;
  for (std::vector<double>& column : columns) buffers.push_back(column.data());
  for (auto _ : state) {
    benchmark::DoNotOptimize(pravelt_python::EvaluatePoints(request, buffers));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

BENCHMARK(BM_MicrostripFrequencySweep)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The engine's own call for the same line and frequencies, one after another
// (no conversions, no results stored): the floor under the loop above.
void BM_MicrostripEngineCallsAlone(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const linecalc::EngineUnits units = linecalc::ToEngineUnits(0.38e-3, 0, 0.2e-3, 35e-6, 4.1e7);
  double loss = 0, z0 = 0, eeff = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < count; ++i) {
      const double freq = 1e9 + 19e9 * static_cast<double>(i) / static_cast<double>(count - 1);
      benchmark::DoNotOptimize(
          MSTRIP(1, units.u, units.h, units.t, 4.3, 0.0005, freq, units.sigma, &loss, &z0, &eeff));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

BENCHMARK(BM_MicrostripEngineCallsAlone)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
