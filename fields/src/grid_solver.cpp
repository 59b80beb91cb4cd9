// The former quasi-static field solver, kept beside the finite-element one
// to compare the two.
//
// Method: finite volumes on a non-uniform rectilinear grid, solved twice
// (with the dielectrics for C, in air for C0) and on two mesh levels.
//
// - A rectilinear grid puts a line on every conductor face, layer interface
//   and block edge, so every material boundary lies on cell faces and the
//   finite-volume coefficients (each half-cell with its own permittivity)
//   treat horizontal and vertical interfaces exactly. This is the box
//   integration of the flux over a control volume around each node
//   (S. V. Patankar, "Numerical Heat Transfer and Fluid Flow", 1980;
//   S. Selberherr, "Analysis and Simulation of Semiconductor Devices", 1984,
//   for the box discretisation of Poisson's equation).
// - The field is singular at conductor edges and corners, which is what
//   makes uniform grids slow. Cells start small at every conductor face and
//   grow geometrically away from it, so the singularities cost a few dozen
//   lines per edge rather than a fine grid everywhere; growing cells also
//   reach an outer box 300 structure sizes away for some fifteen more
//   lines, where the box's own influence (about (size/distance)^2) is far
//   below the reported error. The box is held at 0 V when a ground plane
//   reaches it; without a plane it passes no flux, so that the charges of
//   the conductors sum to zero as on an open line. The smallest cells (a thousandth of the
//   local feature, or less) make the first-order error of the singular cells small
//   against the second-order error that the extrapolation removes.
// - Conductors are nodes held at fixed potential (a zero-thickness strip is
//   one row of nodes). The capacitance matrix is the stored energy
//   C_ij = eps0 u_i^T K u_j of the solutions for each signal at 1 V, which
//   is variational: its error is second order in the potential's error
//   (R. E. Collin, "Foundations for Microwave Engineering", 2nd ed., 1992,
//   the variational expressions for the capacitance of a line).
//   Each dielectric's loss tangent weights its share of that energy, which
//   gives G.
// - The inductance follows from the capacitance in air, L = mu0 eps0 C0^-1,
//   and Z0 = 1 / (c sqrt(C C0)) with c the speed of light, as for every TEM
//   or quasi-TEM line (C. R. Paul, "Analysis of Multiconductor Transmission
//   Lines", 1994).
// - The symmetric positive definite system is factorised once per problem
//   by a library sparse Cholesky factorisation, with every signal's
//   excitation as a right-hand side; a homogeneous dielectric needs only
//   the air problem.
// - A mirror-symmetric section (most lines are) is solved on half the grid:
//   the even part of the excitations with no flux through the axis, the odd
//   part with the axis held at 0 V.
// - The second mesh level halves every cell of the first; Richardson
//   extrapolation of the matrices removes the leading, second-order error
//   term (L. F. Richardson, Phil. Trans. R. Soc. A 210, 307-357, 1911;
//   L. F. Richardson and J. A. Gaunt, Phil. Trans. R. Soc. A 226, 299-361,
//   1927, the deferred approach to the limit), and a share of that
//   correction is the reported error estimate.
#include <chrono>
#include <cmath>
#include <string>

#include "assembly.h"
#include "error_estimate.h"
#include "extraction.h"
#include "fields/solver.h"
#include "grid_solver.h"
#include "linear_solve.h"
#include "mesh.h"
#include "mirror.h"
#include "potential_picture.h"
#include "solve_control.h"

namespace fields {
namespace {

using detail::Grid;
using detail::LevelMatrices;

// The coarse level of each accuracy. Normal reaches about 0.1 % on the
// reference lines in a few tens of milliseconds, Fine about 0.01 % in a
// second or less, Fast about 0.4 % in a few milliseconds.
detail::MeshDensity DensityOf(Accuracy accuracy) {
  switch (accuracy) {
    case Accuracy::Fast: return {1e-3, 2.0, 3};
    case Accuracy::Fine: return {1e-4, 1.35, 5};
    case Accuracy::Normal: break;
  }
  return {2e-3, 1.7, 3};
}

// Working memory of one solve on a mesh, a generous estimate: the sparse
// factor of a 2-D grid under minimum-degree ordering holds some
// 4 log2(n) + 10 entries per unknown, each a value and an index, besides
// the node potentials of every excitation.
std::size_t MemoryEstimate(std::size_t unknowns, int signals) {
  const double n = static_cast<double>(unknowns);
  const double factorEntries = n * (4 * std::log2(std::max(n, 2.0)) + 10);
  const double perNode = 8.0 * (4 + 2 * signals) + 40;
  return static_cast<std::size_t>(factorEntries * 12 + n * perNode);
}

int CountSignals(const CrossSection& section) {
  int count = 0;
  for (const Conductor& c : section.conductors) count += c.role == ConductorRole::Signal;
  return count;
}

bool HomogeneousDielectric(const Grid& grid) {
  for (double er : grid.er)
    if (er != grid.er.front()) return false;
  return true;
}

// The energy matrices of one problem (the whole grid, or one parity of a
// mirrored half), and its potentials.
struct ProblemResult {
  Eigen::MatrixXd c, c0, loss;
  Eigen::MatrixXd potentials;  // with the dielectrics, one column per excitation
  long unknowns = 0;
};

// The share of the progress a problem covers: [start, start + span].
struct ProgressSpan {
  double start, span;
  ProgressSpan Part(int index, int count) const {
    return {start + span * index / count, span / count};
  }
};

ProblemResult SolveProblem(const Grid& grid, const detail::Excitations& excitations,
                           const detail::SolveControl& control, ProgressSpan progress) {
  ProblemResult result;
  detail::SymmetricSolver solver;
  const detail::LinearSystem dielectric = detail::Assemble(grid, false, excitations);
  result.unknowns = dielectric.matrix.rows();
  control.Poll();
  result.potentials = detail::NodePotentials(grid, excitations, dielectric,
                                             solver.Solve(dielectric.matrix, dielectric.rhs));
  control.Poll();
  result.c = detail::EnergyMatrix(grid, result.potentials, false, false);
  result.loss = detail::EnergyMatrix(grid, result.potentials, false, true);
  if (HomogeneousDielectric(grid)) {
    result.c0 = result.c / grid.er.front();
    control.Report(progress.start + progress.span);
    return result;
  }
  control.Report(progress.start + progress.span / 2);
  const detail::LinearSystem air = detail::Assemble(grid, true, excitations);
  control.Poll();
  const Eigen::MatrixXd u0 =
      detail::NodePotentials(grid, excitations, air, solver.Solve(air.matrix, air.rhs));
  result.c0 = detail::EnergyMatrix(grid, u0, true, false);
  control.Report(progress.start + progress.span);
  return result;
}

// The excitations of the first signal (a pair: the odd mode, +1 V and -1 V),
// for the potential picture.
std::vector<double> PictureWeights(int signals) {
  std::vector<double> weights(signals, 0.0);
  weights[0] = 1;
  if (signals == 2) weights[1] = -1;
  return weights;
}

struct LevelResult {
  LevelMatrices matrices;
  long unknowns = 0;
  std::optional<detail::GridPotential> picture;
};

// One mesh level of a section without mirror symmetry: every signal
// excited on the whole grid.
LevelResult SolveWhole(const CrossSection& section, detail::GridLines lines,
                       const detail::SolveControl& control, ProgressSpan progress,
                       bool keepPicture) {
  Grid grid = detail::MakeGrid(section, std::move(lines));
  const ProblemResult whole = SolveProblem(grid, detail::EachSignal(grid), control, progress);
  LevelResult result;
  result.matrices = {whole.c, whole.c0, whole.loss};
  result.unknowns = whole.unknowns;
  if (keepPicture) {
    const std::vector<double> w = PictureWeights(grid.signals);
    Eigen::VectorXd even = Eigen::VectorXd::Zero(whole.potentials.rows());
    for (int s = 0; s < grid.signals; ++s) even += w[s] * whole.potentials.col(s);
    result.picture.emplace(detail::GridPotential{std::move(grid), even, {}, {}});
  }
  return result;
}

// One mesh level of a mirrored section: the even problem with every half
// signal excited, the odd one with the axis held at 0 V and the pairs'
// right members excited.
LevelResult SolveMirrored(const detail::Mirror& mirror, detail::GridLines lines,
                          const detail::SolveControl& control, ProgressSpan progress,
                          bool keepPicture) {
  Grid grid = detail::MakeGrid(mirror.half, std::move(lines), true);
  const int problems = mirror.oddSignals > 0 ? 2 : 1;
  const ProblemResult even =
      SolveProblem(grid, detail::EachSignal(grid), control, progress.Part(0, problems));
  ProblemResult odd;
  if (mirror.oddSignals > 0) {
    detail::Excitations excitations{mirror.oddColumn, mirror.oddSignals, true};
    odd = SolveProblem(grid, excitations, control, progress.Part(1, problems));
  }
  LevelResult result;
  result.matrices = {detail::CombineMirrored(mirror, even.c, odd.c),
                     detail::CombineMirrored(mirror, even.c0, odd.c0),
                     detail::CombineMirrored(mirror, even.loss, odd.loss)};
  result.unknowns = even.unknowns + odd.unknowns;
  if (keepPicture) {
    // A pair member is half its even excitation plus or minus half its odd one.
    const std::vector<double> w = PictureWeights(static_cast<int>(mirror.images.size()));
    Eigen::VectorXd evenPart = Eigen::VectorXd::Zero(even.potentials.rows());
    Eigen::VectorXd oddPart = Eigen::VectorXd::Zero(even.potentials.rows());
    for (std::size_t f = 0; f < w.size(); ++f) {
      const detail::MirrorImage image = mirror.images[f];
      const double share = image.sign == 0 ? 1.0 : 0.5;
      evenPart += w[f] * share * even.potentials.col(image.halfSignal);
      if (image.sign != 0)
        oddPart += w[f] * 0.5 * image.sign * odd.potentials.col(mirror.oddColumn[image.halfSignal]);
    }
    result.picture.emplace(detail::GridPotential{std::move(grid), evenPart, oddPart, mirror.axis});
  }
  return result;
}

void RequireFinite(const Solution& s) {
  const double values[] = {s.z0,        s.eeff,      s.cPerMetre, s.c0PerMetre,
                           s.lPerMetre, s.gPerMetre, s.error};
  for (double v : values)
    if (!std::isfinite(v) || v < 0)
      throw SolverFailure("The field solver produced no finite result");
  if (s.modes && !(std::isfinite(s.modes->zodd) && std::isfinite(s.modes->zeven) &&
                   s.modes->zodd > 0 && s.modes->zeven > 0))
    throw SolverFailure("The field solver produced no finite result");
}

}  // namespace

Solution detail::SolveOnGrid(const CrossSection& section, const SolveOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  Validate(section);
  if (!std::isfinite(options.frequency) || options.frequency < 0)
    throw GeometryError("Frequency must be a finite number and not negative");
  const detail::SolveControl control(options);
  control.Report(0);

  const std::optional<detail::Mirror> mirror = detail::FindMirror(section);
  const detail::GridLines coarseLines =
      mirror
          ? detail::MakeGridLines(mirror->half, DensityOf(options.accuracy), control, mirror->axis)
          : detail::MakeGridLines(section, DensityOf(options.accuracy), control);
  const detail::GridLines fineLines = detail::Halve(coarseLines);
  const std::size_t needed =
      MemoryEstimate(detail::FreeNodeEstimate(fineLines), CountSignals(section));
  if (needed > options.memoryBudget)
    throw MeshTooLarge("The mesh of this cross-section needs about " +
                       std::to_string(needed >> 20) + " MiB, more than the budget of " +
                       std::to_string(options.memoryBudget >> 20) +
                       " MiB; choose a coarser accuracy");

  // The coarse level costs about a quarter of the fine one.
  constexpr double kCoarseShare = 0.2;
  const bool keepPicture = options.pictureColumns > 0 && options.pictureRows > 0;
  auto solveLevel = [&](detail::GridLines lines, ProgressSpan progress, bool picture) {
    return mirror ? SolveMirrored(*mirror, std::move(lines), control, progress, picture)
                  : SolveWhole(section, std::move(lines), control, progress, picture);
  };
  const LevelResult coarse = solveLevel(coarseLines, {0, kCoarseShare}, false);
  LevelResult fine = solveLevel(fineLines, {kCoarseShare, 1 - kCoarseShare}, keepPicture);

  const detail::Estimate estimate = detail::Extrapolate(coarse.matrices, fine.matrices);
  Solution solution;
  detail::FillLineParameters(estimate.matrices, options.frequency, solution);
  solution.error = estimate.error;
  solution.cells = fine.unknowns;
  RequireFinite(solution);
  if (fine.picture)
    solution.picture =
        detail::SamplePicture(section, *fine.picture, options.pictureColumns, options.pictureRows);
  solution.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return solution;
}

}  // namespace fields
