// The losses of a line from the field solver: R and L from the
// magnetoquasistatic solve of the conductors' currents (fem/mqs_solve.h)
// on a mesh graded into the skin depth (fem/mqs_mesh.h), C and G from the
// static solve with the dielectrics' permittivities at the frequency.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <string>

#include "current_density.h"
#include "dielectric_statics.h"
#include "dielectrics_at.h"
#include "fem/mqs_domain.h"
#include "fem/mqs_mesh.h"
#include "fem/mqs_solve.h"
#include "fields/losses.h"
#include "frequency_lattice.h"
#include "lattice_impedances.h"
#include "line_modes.h"
#include "mqs_settings.h"
#include "physical_constants.h"
#include "rough_surfaces.h"
#include "shapes.h"
#include "solve_control.h"

namespace fields {
namespace {

// Runs before anything is meshed or solved. The empty case has to be refused here because
// SolveLosses ends by writing to the first solution. Zero is accepted, and NaN and infinity fail
// the finiteness test.
void RequireFrequencies(const std::vector<double>& frequencies) {
  if (frequencies.empty()) throw GeometryError("No frequency to solve");
  if (frequencies.size() > kMostFrequencies)
    throw GeometryError("At most " + std::to_string(kMostFrequencies) +
                        " frequencies are solved at once");
  for (double f : frequencies)
    if (!std::isfinite(f) || f < 0)
      throw GeometryError("Frequency must be a finite number and not negative");
}

// Values are appended row by row, so a 2 by 2 matrix is stored as (0,0), (0,1), (1,0), (1,1). The
// size comes from the row count alone, so the input must be square.
Matrix ToMatrix(const Eigen::MatrixXd& m) {
  Matrix out;
  out.size = static_cast<int>(m.rows());
  for (int i = 0; i < out.size; ++i)
    for (int j = 0; j < out.size; ++j) out.values.push_back(m(i, j));
  return out;
}

Eigen::MatrixXd FromMatrix(const Matrix& m) {
  Eigen::MatrixXd out(m.size, m.size);
  for (int i = 0; i < m.size; ++i)
    for (int j = 0; j < m.size; ++j) out(i, j) = m(i, j);
  return out;
}

// A single NaN or infinite entry in one of the four matrices is enough to fail.
bool Finite(const detail::LineMatrices& m) {
  return m.r.allFinite() && m.l.allFinite() && m.g.allFinite() && m.c.allFinite();
}

// The conductors' impedance at a frequency and its estimated error.
using detail::InterpolatedImpedance;

// One frequency on a mesh of its own; with `current`, also the current
// density of the same solution.
InterpolatedImpedance SolvedImpedance(const detail::fem::MqsDomain& domain, double frequency,
                                      const LossOptions& options,
                                      const detail::SolveControl& control,
                                      std::optional<CurrentDensity>* current = nullptr) {
  // The settings depend on the frequency, so the mesh and the solver are built anew on each call;
  // only the domain is shared between calls.
  const detail::MqsSettings settings = detail::MqsSettingsOf(options.accuracy, frequency);
  const detail::fem::MqsMesh mesh = detail::fem::MakeMqsMesh(domain, settings.grading);
  detail::fem::MqsSolver solver(domain, mesh);
  // The error is 0 because it counts interpolation error only, and this value is solved at the
  // frequency itself.
  if (!current) return {solver.At(frequency, control), 0};
  detail::fem::MqsPotentials potentials;
  // The potentials belong to this mesh, so the current density has to be derived here, before the
  // mesh goes out of scope.
  const detail::fem::MqsImpedance z = solver.At(frequency, control, &potentials);
  *current = detail::CurrentDensityOf(domain, mesh, potentials, frequency);
  return {z, 0};
}

// SolveLosses asks this once to collect the lattice nodes and again to choose the source of each
// impedance. Both passes must get the same answer, or the lattice would be read at a frequency
// whose nodes were not requested.
bool Interpolated(double frequency, const LossOptions& options) {
  return options.interpolate && frequency >= detail::kLowestInterpolated;
}

LossSolution SolutionOf(const detail::fem::MqsDomain& domain,
                        const std::vector<Roughness>& surfaces, detail::DielectricStatics& statics,
                        double frequency, const InterpolatedImpedance& z) {
  const detail::StaticsAt at = statics.At(frequency);
  const Solution& s = at.solution;
  detail::LineMatrices m{z.z.r, z.z.l, FromMatrix(s.g), FromMatrix(s.c)};
  // Roughness is applied before the finiteness check and before the modes are derived, so both
  // work on the adjusted matrices.
  detail::AddRoughness(surfaces, domain, z.z.faces, frequency, m);
  if (!Finite(m)) throw SolverFailure("The field solver produced no finite result");
  LossSolution out;
  out.frequency = frequency;
  out.r = ToMatrix(m.r);
  out.l = ToMatrix(m.l);
  out.g = s.g;
  out.c = s.c;
  out.line = detail::LineModeOf(m, frequency, s.eeff);
  // The pair modes are filled in only when the static solution has modes of its own; otherwise
  // they stay unset.
  if (s.modes) out.pair = detail::PairModesOf(m, frequency, s.modes->eeffOdd, s.modes->eeffEven);
  // The two interpolation errors are summed, and the total error adds the static one: 0.002 and
  // 0.001 give 0.003, and with a static error of 0.01 the total is 0.013.
  out.interpolationError = z.error + at.interpolationError;
  out.error = s.error + out.interpolationError;
  out.unknowns = z.z.unknowns;
  out.statics = s;
  return out;
}

}  // namespace

std::vector<LossSolution> SolveLosses(const CrossSection& given,
                                      const std::vector<double>& frequencies,
                                      const LossOptions& options) {
  // The checks run on the section as the caller gave it, before its coating is expanded; the
  // solves below use the expanded one.
  Validate(given);
  RequireFrequencies(frequencies);
  detail::RequireLayerModels(given);
  detail::RequireRoughnesses(given, options.roughness);
  const CrossSection section = detail::WithCoatingExpanded(given);
  SolveOptions controlOptions;
  controlOptions.cancel = options.cancel;
  const detail::SolveControl control(controlOptions);
  // The domain is built once, with the circle sides of the settings at frequency 0, so every
  // frequency sees the same conductor outlines.
  const detail::fem::MqsDomain domain =
      detail::fem::MakeMqsDomain(section, detail::MqsSettingsOf(options.accuracy, 0).circleSides);
  detail::LatticeImpedances lattice(domain, options.accuracy, control);
  // A set, so a node needed by several frequencies is solved once. It stays empty when nothing is
  // interpolated.
  std::set<int> nodes;
  for (double f : frequencies)
    if (Interpolated(f, options)) nodes.merge(detail::LatticeImpedances::NodesFor(f));
  // Has to come before the loop below, which reads the lattice with At.
  lattice.Solve(nodes);
  detail::DielectricStatics statics(section, options);
  const std::vector<Roughness> surfaces = detail::SurfaceRoughnesses(section, options.roughness);
  std::vector<LossSolution> solutions;
  std::optional<CurrentDensity> current;
  for (std::size_t i = 0; i < frequencies.size(); ++i) {
    const double f = frequencies[i];
    // The first frequency's current density, when kept, comes from the
    // solve on its own mesh, which gives its impedance unless interpolated.
    std::optional<CurrentDensity>* keep = options.keepCurrent && i == 0 ? &current : nullptr;
    const bool interpolated = Interpolated(f, options);
    // The returned impedance is dropped on purpose: this solve only fills the current density, and
    // the impedance still comes from the lattice.
    if (keep && interpolated) SolvedImpedance(domain, f, options, control, keep);
    const InterpolatedImpedance z =
        interpolated ? lattice.At(f) : SolvedImpedance(domain, f, options, control, keep);
    solutions.push_back(SolutionOf(domain, surfaces, statics, f, z));
  }
  // Only the first solution receives a current density, and it is empty unless keepCurrent was
  // set.
  solutions.front().current = std::move(current);
  return solutions;
}

}  // namespace fields
