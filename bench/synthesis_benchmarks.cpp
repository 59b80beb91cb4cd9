// Synthesis exports on typical lines: the time per call, and as the counter
// "evaluations" how many analysis runs the root finder needed for it (counted
// by running the same problem, interval and finder with a counting problem).
// Links the engine's static archive, since the finder is internal.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bracketed_root.h"
#include "pravelt.h"
#include "search_intervals.h"
#include "synthesis_problems.h"

namespace {

constexpr double kCopper = 5.8e7 * 0.0254;  // S/inch

// The line type's problem, counting its evaluations.
template <class Problem>
class Counting : public Problem {
 public:
  using Problem::Problem;
  double evaluate(double x) override {
    ++evaluations;
    return Problem::evaluate(x);
  }
  int evaluations = 0;
};

template <class Problem>
int evaluationsOf(Problem&& problem, const pravelt::SearchInterval& interval) {
  pravelt::findBracketedRoot(problem, interval.x1, interval.x2, interval.tol);
  return problem.evaluations;
}

// 50 ohm microstrip on 25 mil alumina at 10 GHz.
void BM_MicrostripSynthesis(benchmark::State& state) {
  const double h = 0.025, t = 0.0007, er = 9.8, tand = 0.0001, f = 10e9, z0 = 50;
  double u = 1, loss = 0, eeff = 0;
  const char* msg = nullptr;
  std::int16_t code = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        code = MSTRIP_SYNTH(1, &u, h, t, er, tand, f, kCopper, &loss, z0, &eeff, &msg));
  }
  if (code != 0) return state.SkipWithError(msg);
  state.counters["evaluations"] = evaluationsOf(
      Counting<pravelt::KSynthesizeMLine>(1, u, h, t, er, tand, f, kCopper, &loss, z0, &eeff),
      pravelt::microstripSearchInterval(h, t));
}
BENCHMARK(BM_MicrostripSynthesis);

// 50 ohm stripline, 62 mil ground spacing on FR-4 at 5 GHz.
void BM_StriplineSynthesis(benchmark::State& state) {
  const double h = 0.062, t = 0.0007, er = 4.5, tand = 0.02, f = 5e9, z0 = 50;
  double u = 1, loss = 0, eeff = 0;
  const char* msg = nullptr;
  std::int16_t code = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        code = SSTRIP_SYNTH(1, &u, h, t, er, tand, f, kCopper, &loss, z0, &eeff, &msg));
  }
  if (code != 0) return state.SkipWithError(msg);
  state.counters["evaluations"] = evaluationsOf(
      Counting<pravelt::KSynthesizeStripLine>(1, u, h, t, er, tand, f, kCopper, &loss, z0, &eeff),
      pravelt::striplineSearchInterval(h, t));
}
BENCHMARK(BM_StriplineSynthesis);

// 50 ohm coplanar waveguide, 5 mil strip on 25 mil alumina at 10 GHz.
void BM_CpwSynthesis(benchmark::State& state) {
  const double u = 0.2, h = 0.025, t = 0.0001, er = 9.8, tand = 0.0001, f = 10e9, z0 = 50;
  double g = 0.001, loss = 0, eeff = 0;
  const char* msg = nullptr;
  std::int16_t code = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        code = CPW_SYNTH(1, u, &g, h, t, er, tand, f, kCopper, &loss, z0, &eeff, &msg));
  }
  if (code != 0) return state.SkipWithError(msg);
  state.counters["evaluations"] = evaluationsOf(
      Counting<pravelt::KSynthesizeCPW>(1, u, h, t, er, tand, f, kCopper, &loss, z0, &eeff),
      pravelt::cpwSearchInterval(u, h, er, f));
}
BENCHMARK(BM_CpwSynthesis);

// 50 ohm grounded coplanar waveguide, 25 mil strip of 5 um metal on 25 mil
// RO4350 at 5 GHz.
void BM_GroundedCpwSynthesis(benchmark::State& state) {
  const double u = 1, h = 0.025, t = 0.0002, er = 3.66, tand = 0.004, f = 5e9, z0 = 50;
  double g = 0.001, loss = 0, eeff = 0;
  const char* msg = nullptr;
  std::int16_t code = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        code = CPWG_SYNTH(1, u, &g, h, t, er, tand, f, kCopper, &loss, z0, &eeff, &msg));
  }
  if (code != 0) return state.SkipWithError(msg);
  state.counters["evaluations"] = evaluationsOf(
      Counting<pravelt::KSynthesizeCPWG>(1, u, h, t, er, tand, f, kCopper, &loss, z0, &eeff),
      pravelt::groundedCpwSearchInterval(u, h, t));
}
BENCHMARK(BM_GroundedCpwSynthesis);

// 75 ohm slot line on 25 mil RT/duroid 6010 at 10 GHz.
void BM_SlotLineSynthesis(benchmark::State& state) {
  const double h = 0.025, er = 10.2, tand = 0.0023, f = 10e9, z0 = 75;
  double u = 0.5, loss = 0, eeff = 0;
  const char* msg = nullptr;
  std::int16_t code = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        code = SLOT_SYNTH(1, &u, h, er, tand, f, kCopper, &loss, z0, &eeff, &msg));
  }
  if (code != 0) return state.SkipWithError(msg);
  state.counters["evaluations"] = evaluationsOf(
      Counting<pravelt::KSynthesizeSlotLine>(1, u, h, er, tand, f, kCopper, &loss, z0, &eeff),
      pravelt::slotLineSearchInterval(er));
}
BENCHMARK(BM_SlotLineSynthesis);

}  // namespace

BENCHMARK_MAIN();
