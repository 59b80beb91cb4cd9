#include <benchmark/benchmark.h>

#include <cstdint>

#include "pravelt.h"

namespace {

// A 50-ohm microstrip on 25 mil alumina with a 0.7 mil copper strip at 10 GHz,
// static (flag 0) and with the dispersion correction (flag 1).
void BM_Microstrip(benchmark::State& state, int16_t flag) {
  double loss = 0, z0 = 0, eeff = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        MSTRIP(flag, 0.97, 0.025, 0.0007, 9.8, 0.001, 10e9, 1.47e6, &loss, &z0, &eeff));
    benchmark::DoNotOptimize(z0);
  }
}

BENCHMARK_CAPTURE(BM_Microstrip, static, int16_t{0});
BENCHMARK_CAPTURE(BM_Microstrip, dispersion, int16_t{1});

// A 50-ohm stripline (er 2.2, 0.125 in between the ground planes) at 10 GHz:
// a zero-thickness strip, and a 0.7 mil strip whose conductor loss evaluates
// the reference line as well.
void BM_Stripline(benchmark::State& state, double t) {
  double loss = 0, z0 = 0, eeff = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        SSTRIP(1, 0.83, 0.125, t, 2.2, 0.001, 10e9, 1.47e6, &loss, &z0, &eeff));
    benchmark::DoNotOptimize(z0);
  }
}

BENCHMARK_CAPTURE(BM_Stripline, thin, 0.0);
BENCHMARK_CAPTURE(BM_Stripline, thick, 0.0007);

}  // namespace
