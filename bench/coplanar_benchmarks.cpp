#include <benchmark/benchmark.h>

#include <cstdint>

#include "pravelt.h"

namespace {

// A 50-ohm coplanar line on 25 mil alumina: a 5 mil strip with 2 mil gaps,
// 0.1 mil copper (1.47e6 S/inch), at 10 GHz.
constexpr double kU = 0.2, kG = 0.002, kH = 0.025, kT = 0.0001, kEr = 9.8, kTand = 0.001;
constexpr double kSigma = 1.47e6;

// The frequency picks the ranges of the resistance and inductance fits:
// 10 kHz sits in the direct-current ranges, 10 GHz in the skin-effect ones.
void BM_Cpw(benchmark::State& state, double f) {
  double loss = 0, z0 = 0, eeff = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CPW_M(1, kU, kG, kH, kT, kEr, kTand, f, kSigma, &loss, &z0, &eeff));
    benchmark::DoNotOptimize(z0);
  }
}

BENCHMARK_CAPTURE(BM_Cpw, low_frequency, 1e4);
BENCHMARK_CAPTURE(BM_Cpw, microwave, 1e10);

void BM_GroundedCpw(benchmark::State& state) {
  double loss = 0, z0 = 0, eeff = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        CPWG_M(1, kU, kG, kH, kT, kEr, kTand, 1e10, kSigma, &loss, &z0, &eeff));
    benchmark::DoNotOptimize(z0);
  }
}

BENCHMARK(BM_GroundedCpw);

}  // namespace
