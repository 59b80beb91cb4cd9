/*
 * Times one engine call for a slot line at three dielectric constants, with the other inputs held
 * equal so that the times can be compared.
 */
#include <benchmark/benchmark.h>

#include "pravelt.h"

namespace {

// One slot line per dielectric range: 25 mil substrate at 10 GHz.
void BM_SlotLine(benchmark::State& state, double er, double u) {
  double loss = 0, z0 = 0, eeff = 0, fc = 0, lambdaS = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        SLOT(u, 0.025, 0.0007, er, 0.001, 10e9, 1.47e6, &loss, &z0, &eeff, &fc, &lambdaS));
    // Keeps z0, written through its pointer, observable.
    benchmark::DoNotOptimize(z0);
  }
}

BENCHMARK_CAPTURE(BM_SlotLine, high_range, 10.2, 0.3);
BENCHMARK_CAPTURE(BM_SlotLine, middle_range, 6.15, 0.3);
BENCHMARK_CAPTURE(BM_SlotLine, low_range, 2.33, 0.3);

}  // namespace
