#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "atlc_peer.h"
#include "fields/line_sections.h"
#include "fields/solver.h"

// The field solver on the common cross-sections at each accuracy:
// 50-ohm-class lines on thin laminates with 35 um (18 um in stripline)
// copper, and a 100-ohm differential pair.
namespace {

using fields::LineDimensions;
using fields::SectionKind;

LineDimensions Microstrip() {
  return LineDimensions{
      .width = 0.35e-3, .height = 0.2e-3, .thickness = 35e-6, .er = 4.3, .tand = 0.02};
}

LineDimensions Stripline() {
  return LineDimensions{.width = 0.2e-3, .height = 0.5e-3, .thickness = 18e-6, .er = 3.5};
}

LineDimensions Coplanar() {
  return LineDimensions{
      .width = 0.3e-3, .gap = 0.15e-3, .height = 0.5e-3, .thickness = 35e-6, .er = 4.3};
}

LineDimensions Pair() {
  LineDimensions d = Microstrip();
  d.width = 0.15e-3;
  d.spacing = 0.15e-3;
  d.height = 0.1e-3;
  return d;
}

constexpr fields::Accuracy kAccuracies[] = {fields::Accuracy::Fast, fields::Accuracy::Normal,
                                            fields::Accuracy::Fine};

double Impedance(const fields::Solution& s) { return s.modes ? s.modes->zdiff : s.z0; }

// The solve at the accuracy given as the argument (0 Fast, 1 Normal, 2
// Fine); below Fine, its distance from the Fine answer stands for the true
// error (Fine's own reported error, a few ppm, bounds how far that answer
// stands off the truth).
void BM_FieldSolve(benchmark::State& state, SectionKind kind, LineDimensions dimensions) {
  const fields::CrossSection section = fields::BuildSection(kind, dimensions);
  fields::SolveOptions options;
  options.accuracy = kAccuracies[state.range(0)];
  fields::Solution solution;
  for (auto _ : state) {
    solution = fields::Solve(section, options);
  }
  state.counters["z0"] = Impedance(solution);
  state.counters["error_ppm"] = solution.error * 1e6;
  state.counters["unknowns"] = static_cast<double>(solution.cells);
  if (options.accuracy == fields::Accuracy::Fine) return;
  options.accuracy = fields::Accuracy::Fine;
  const double fine = Impedance(fields::Solve(section, options));
  state.counters["from_fine_ppm"] = std::abs(Impedance(solution) / fine - 1) * 1e6;
}

void AtEachAccuracy(benchmark::internal::Benchmark* run) {
  run->ArgName("accuracy")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_FieldSolve, microstrip, SectionKind::Microstrip, Microstrip())
    ->Apply(AtEachAccuracy);
BENCHMARK_CAPTURE(BM_FieldSolve, stripline, SectionKind::Stripline, Stripline())
    ->Apply(AtEachAccuracy);
BENCHMARK_CAPTURE(BM_FieldSolve, cpw, SectionKind::Cpw, Coplanar())->Apply(AtEachAccuracy);
BENCHMARK_CAPTURE(BM_FieldSolve, grounded_cpw, SectionKind::GroundedCpw, Coplanar())
    ->Apply(AtEachAccuracy);
BENCHMARK_CAPTURE(BM_FieldSolve, diff_microstrip, SectionKind::DiffMicrostrip, Pair())
    ->Apply(AtEachAccuracy);
BENCHMARK_CAPTURE(BM_FieldSolve, diff_stripline, SectionKind::DiffStripline,
                  [] {
                    LineDimensions d = Stripline();
                    d.spacing = 0.2e-3;
                    return d;
                  }())
    ->Apply(AtEachAccuracy);

// The peer comparison: the same two cross-sections for this solver and for
// atlc, each closed by a grounded box (atlc needs one): a stripline
// (W = b = 1 mm, vacuum) and a microstrip (W = 2h, h = 1 mm, er 4.3). atlc
// draws them on a uniform grid of n cells per b or per h; the reference is
// this solver's finest result for the same box.
struct PeerCase {
  fields::CrossSection section;
  atlc_peer::Bitmap bitmap;
  std::vector<std::string> dielectrics;
};

constexpr double kUnit = 1e-3;  // b of the stripline, h of the microstrip

// Grounded walls of the box at x = +-half, from the bottom plane to the top.
void AddWalls(fields::CrossSection& s, double half, double top) {
  s.conductors.push_back({-half - kUnit, 0, kUnit, top, fields::ConductorRole::Ground});
  s.conductors.push_back({half, 0, kUnit, top, fields::ConductorRole::Ground});
}

void FrameBitmap(atlc_peer::Bitmap& b) {
  for (int x = 0; x < b.width; ++x) b.At(x, 0) = b.At(x, b.height - 1) = atlc_peer::kGround;
  for (int y = 0; y < b.height; ++y) b.At(0, y) = b.At(b.width - 1, y) = atlc_peer::kGround;
}

// Strip as wide as the plane spacing, the side walls 3 b from its edges.
PeerCase PeerStripline(int n) {
  constexpr int kSideWidths = 3;
  PeerCase c;
  c.section.layers = {{kUnit, 1, 0}};
  c.section.topGround = true;
  c.section.conductors = {{-kUnit / 2, kUnit / 2, kUnit, 0, fields::ConductorRole::Signal}};
  AddWalls(c.section, kUnit / 2 + kSideWidths * kUnit, kUnit);
  const int side = kSideWidths * n;
  c.bitmap = atlc_peer::MakeBitmap(2 * side + n + 1, n + 1, atlc_peer::kVacuum);
  FrameBitmap(c.bitmap);
  for (int x = side; x <= side + n; ++x) c.bitmap.At(x, n / 2) = atlc_peer::kSignal;
  return c;
}

// Strip 2 h wide on er 4.3, the box 10 h beyond it on every open side.
PeerCase PeerMicrostrip(int n) {
  constexpr int kBoxHeights = 10;
  constexpr unsigned kSubstrateColour = 0xAAAAAA;
  PeerCase c;
  c.section.layers = {{kUnit, 4.3, 0}, {kBoxHeights * kUnit, 1, 0}};
  c.section.topGround = true;
  c.section.conductors = {{-kUnit, kUnit, 2 * kUnit, 0, fields::ConductorRole::Signal}};
  AddWalls(c.section, kUnit + kBoxHeights * kUnit, (kBoxHeights + 1) * kUnit);
  const int side = kBoxHeights * n;
  c.bitmap =
      atlc_peer::MakeBitmap(2 * side + 2 * n + 1, (kBoxHeights + 1) * n + 1, atlc_peer::kVacuum);
  for (int y = 1; y < n; ++y)
    for (int x = 0; x < c.bitmap.width; ++x) c.bitmap.At(x, y) = kSubstrateColour;
  FrameBitmap(c.bitmap);
  for (int x = side; x <= side + 2 * n; ++x) c.bitmap.At(x, n) = atlc_peer::kSignal;
  c.dielectrics = {"AAAAAA=4.3"};
  return c;
}

double Reference(const fields::CrossSection& section) {
  fields::SolveOptions fine;
  fine.accuracy = fields::Accuracy::Fine;
  return fields::Solve(section, fine).z0;
}

void BM_PeerThisSolver(benchmark::State& state, std::function<PeerCase(int)> make) {
  const fields::CrossSection section = make(2).section;
  const double reference = Reference(section);
  fields::Solution solution;
  for (auto _ : state) {
    solution = fields::Solve(section);
  }
  state.counters["z0"] = solution.z0;
  state.counters["error_pct"] = 100 * std::abs(solution.z0 / reference - 1);
  state.counters["estimate_pct"] = 100 * solution.error;
}

void BM_PeerAtlc(benchmark::State& state, std::string program, std::function<PeerCase(int)> make) {
  const PeerCase c = make(static_cast<int>(state.range(0)));
  const double reference = Reference(c.section);
  atlc_peer::Result result;
  for (auto _ : state) {
    result = atlc_peer::Run(program, c.bitmap, c.dielectrics);
    state.SetIterationTime(result.seconds);
  }
  state.counters["z0"] = result.z0;
  state.counters["error_pct"] = 100 * std::abs(result.z0 / reference - 1);
}

BENCHMARK_CAPTURE(BM_PeerThisSolver, stripline, PeerStripline)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeerThisSolver, microstrip, PeerMicrostrip)->Unit(benchmark::kMillisecond);

// atlc runs only where it is installed; its grids (cells per b or h) end
// where a run takes some ten seconds.
void RegisterAtlc() {
  const std::optional<std::string> program = atlc_peer::Program();
  if (!program) {
    std::fprintf(stderr, "atlc is not installed: the peer comparison runs without it\n");
    return;
  }
  benchmark::RegisterBenchmark("BM_PeerAtlc/stripline", BM_PeerAtlc, *program, PeerStripline)
      ->Arg(50)
      ->Arg(100)
      ->Arg(200)
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_PeerAtlc/microstrip", BM_PeerAtlc, *program, PeerMicrostrip)
      ->Arg(10)
      ->Arg(20)
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterAtlc();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
