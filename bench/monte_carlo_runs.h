#pragma once

#include <benchmark/benchmark.h>

// The Monte Carlo benchmarks' runs: 1 000 samples on one and on two threads,
// each run once and timed in seconds of wall-clock time (the goal is a time
// the user waits for).
inline void ThousandSamplesOnOneAndTwoThreads(benchmark::internal::Benchmark* run) {
  run->ArgNames({"samples", "threads"})
      ->Args({1000, 1})
      ->Args({1000, 2})
      ->Unit(benchmark::kSecond)
      ->UseRealTime()
      ->Iterations(1);
}
