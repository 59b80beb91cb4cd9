// The loss solve's speed: a 201-point sweep from 10 MHz to 67 GHz of a
// microstrip (goal: 2 s on one core) and of an edge-coupled pair (goal:
// 5 s), at the Normal accuracy, and one frequency of each. The sweeps
// solve R and L at the lattice's 18 nodes in five decade meshes and
// interpolate between them: about 1.5 s and 2 s of CPU time on the shared
// build machine (from 9 s and 14 s with a real factorisation of twice the
// size and a finer mesh, and from some 760 s with a mesh and a
// factorisation at every point; under callgrind the microstrip's sweep 11
// billion instructions from 80); a single point about 0.25 s and 0.4 s
// (from 1.2 s and 1.8 s; 0.8 and 1.3 billion instructions from 4.6 and
// 8.2). The complex symmetric factorisations at the nodes still take more
// than half of it, the static solve, the meshing and the ordering most of
// the rest. With a Djordjevic-Sarkar substrate (wideband = 1) the sweep
// also interpolates C and G between static solves at the lattice's nodes,
// rather than a static solve at every point.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "fields/losses.h"

namespace {

fields::CrossSection Microstrip(bool pair) {
  fields::CrossSection s;
  s.layers = {{0.2e-3, 4.3, 0.02}};
  fields::Conductor trace;
  trace.width = pair ? 0.15e-3 : 0.35e-3;
  trace.x = pair ? -0.225e-3 : -0.175e-3;
  trace.y = 0.2e-3;
  trace.thickness = 35e-6;
  s.conductors = {trace};
  if (pair) {
    trace.x = 0.075e-3;
    s.conductors.push_back(trace);
  }
  return s;
}

// A single point is 10 GHz, solved as it is; a sweep interpolates between
// the fixed lattice's nodes, as the command line's sweeps do.
std::vector<double> Sweep(int points) {
  if (points == 1) return {10e9};
  std::vector<double> f;
  for (int k = 0; k < points; ++k) f.push_back(10e6 + k * (67e9 - 10e6) / (points - 1));
  return f;
}

void BM_LossSweep(benchmark::State& state) {
  fields::CrossSection section = Microstrip(state.range(0) == 2);
  if (state.range(2) == 1) section.layers[0].model = fields::DielectricModel::DjordjevicSarkar;
  const std::vector<double> frequencies = Sweep(static_cast<int>(state.range(1)));
  fields::LossOptions options;
  options.interpolate = frequencies.size() > 1;
  for (auto _ : state) benchmark::DoNotOptimize(fields::SolveLosses(section, frequencies, options));
}
BENCHMARK(BM_LossSweep)
    ->ArgNames({"signals", "points", "wideband"})
    ->Args({1, 1, 0})
    ->Args({2, 1, 0})
    ->Args({1, 201, 0})
    ->Args({2, 201, 0})
    ->Args({1, 201, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
