#include <benchmark/benchmark.h>

#include "fields/line_sections.h"
#include "fields/solver.h"

// The field solver on the common cross-sections at the default accuracy:
// 50-ohm-class lines on thin laminates with 35 um (18 um in stripline)
// copper, and a 100-ohm differential pair.
namespace {

using fields::LineDimensions;
using fields::SectionKind;

LineDimensions Microstrip() {
  LineDimensions d;
  d.width = 0.35e-3;
  d.height = 0.2e-3;
  d.thickness = 35e-6;
  d.er = 4.3;
  d.tand = 0.02;
  return d;
}

LineDimensions Stripline() {
  LineDimensions d;
  d.width = 0.2e-3;
  d.height = 0.5e-3;
  d.thickness = 18e-6;
  d.er = 3.5;
  return d;
}

LineDimensions Coplanar() {
  LineDimensions d;
  d.width = 0.3e-3;
  d.gap = 0.15e-3;
  d.height = 0.5e-3;
  d.thickness = 35e-6;
  d.er = 4.3;
  return d;
}

LineDimensions Pair() {
  LineDimensions d = Microstrip();
  d.width = 0.15e-3;
  d.spacing = 0.15e-3;
  d.height = 0.1e-3;
  return d;
}

void BM_FieldSolve(benchmark::State& state, SectionKind kind, LineDimensions dimensions) {
  const fields::CrossSection section = fields::BuildSection(kind, dimensions);
  fields::Solution solution;
  for (auto _ : state) {
    solution = fields::Solve(section);
    benchmark::DoNotOptimize(solution.z0);
  }
  state.counters["z0"] = solution.modes ? solution.modes->zdiff : solution.z0;
  state.counters["error_ppm"] = solution.error * 1e6;
  state.counters["unknowns"] = static_cast<double>(solution.cells);
}

BENCHMARK_CAPTURE(BM_FieldSolve, microstrip, SectionKind::Microstrip, Microstrip())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FieldSolve, stripline, SectionKind::Stripline, Stripline())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FieldSolve, cpw, SectionKind::Cpw, Coplanar())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FieldSolve, grounded_cpw, SectionKind::GroundedCpw, Coplanar())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FieldSolve, diff_microstrip, SectionKind::DiffMicrostrip, Pair())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FieldSolve, diff_stripline, SectionKind::DiffStripline, [] {
  LineDimensions d = Stripline();
  d.spacing = 0.2e-3;
  return d;
}())->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
