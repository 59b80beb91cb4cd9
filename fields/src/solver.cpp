// The quasi-static field solver.
//
// Method: finite volumes on a non-uniform rectilinear grid, solved twice
// (with the dielectrics for C, in air for C0) and on two mesh levels.
//
// - A rectilinear grid puts a line on every conductor face, layer interface
//   and block edge, so every material boundary lies on cell faces and the
//   finite-volume coefficients (each half-cell with its own permittivity)
//   treat horizontal and vertical interfaces exactly.
// - The field is singular at conductor edges and corners, which is what
//   makes uniform grids slow. Cells start small at every conductor face and
//   grow geometrically away from it, so the singularities cost a few dozen
//   lines per edge rather than a fine grid everywhere; growing cells also
//   reach an outer box a thousand structure sizes away for some twenty more
//   lines, where the box's own influence (about (size/distance)^2) is far
//   below the reported error.
// - Conductors are nodes held at fixed potential (a zero-thickness strip is
//   one row of nodes). The capacitance matrix is the stored energy
//   C_ij = eps0 u_i^T K u_j of the solutions for each signal at 1 V, which
//   is variational: its error is second order in the potential's error.
//   Each dielectric's loss tangent weights its share of that energy, which
//   gives G.
// - The symmetric positive definite system is factorised once per problem
//   by a library sparse Cholesky factorisation, with every signal's
//   excitation as a right-hand side; a homogeneous dielectric needs only
//   the air problem.
// - The second mesh level halves every cell of the first; Richardson
//   extrapolation of the matrices removes the leading error term, and the
//   difference between the levels is the reported error estimate.
#include <chrono>
#include <cmath>
#include <string>

#include "assembly.h"
#include "error_estimate.h"
#include "extraction.h"
#include "fields/solver.h"
#include "linear_solve.h"
#include "mesh.h"
#include "potential_picture.h"
#include "solve_control.h"

namespace fields {
namespace {

using detail::Grid;
using detail::LevelMatrices;

detail::MeshDensity DensityOf(Accuracy accuracy) {
  switch (accuracy) {
    case Accuracy::Fast: return {1e-3, 2.0, 3, 2.0};
    case Accuracy::Fine: return {1e-4, 1.35, 5, 1.35};
    case Accuracy::Normal: break;
  }
  return {1e-3, 1.6, 4, 1.6};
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

struct LevelResult {
  LevelMatrices matrices;
  Eigen::VectorXd picturePotential;  // the first signal, or a pair's odd mode
  long unknowns = 0;
};

LevelResult SolveLevel(const Grid& grid, const detail::SolveControl& control, double start,
                       double span) {
  LevelResult result;
  detail::SymmetricSolver solver;
  const detail::LinearSystem dielectric = detail::Assemble(grid, false);
  result.unknowns = dielectric.matrix.rows();
  control.Report(start + 0.1 * span);
  const Eigen::MatrixXd u =
      detail::NodePotentials(grid, dielectric, solver.Solve(dielectric.matrix, dielectric.rhs));
  control.Report(start + 0.5 * span);
  result.matrices.c = detail::EnergyMatrix(grid, u, false, false);
  result.matrices.loss = detail::EnergyMatrix(grid, u, false, true);
  result.picturePotential = grid.signals == 2 ? Eigen::VectorXd(u.col(0) - u.col(1))
                                              : Eigen::VectorXd(u.col(0));
  if (HomogeneousDielectric(grid)) {
    result.matrices.c0 = result.matrices.c / grid.er.front();
  } else {
    const detail::LinearSystem air = detail::Assemble(grid, true);
    control.Report(start + 0.6 * span);
    const Eigen::MatrixXd u0 =
        detail::NodePotentials(grid, air, solver.Solve(air.matrix, air.rhs));
    result.matrices.c0 = detail::EnergyMatrix(grid, u0, true, false);
  }
  control.Report(start + span);
  return result;
}

void RequireFinite(const Solution& s) {
  const double values[] = {s.z0, s.eeff, s.cPerMetre, s.c0PerMetre, s.lPerMetre, s.gPerMetre,
                           s.error};
  for (double v : values)
    if (!std::isfinite(v) || v < 0) throw SolverFailure("The field solver produced no finite result");
  if (s.modes && !(std::isfinite(s.modes->zodd) && std::isfinite(s.modes->zeven) &&
                   s.modes->zodd > 0 && s.modes->zeven > 0))
    throw SolverFailure("The field solver produced no finite result");
}

}  // namespace

Solution Solve(const CrossSection& section, const SolveOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  Validate(section);
  if (!std::isfinite(options.frequency) || options.frequency < 0)
    throw GeometryError("Frequency must be a finite number and not negative");
  const detail::SolveControl control(options);
  control.Report(0);

  const detail::GridLines coarseLines =
      detail::MakeGridLines(section, DensityOf(options.accuracy), control);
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
  const LevelResult coarse =
      SolveLevel(detail::MakeGrid(section, coarseLines), control, 0, kCoarseShare);
  const Grid fineGrid = detail::MakeGrid(section, fineLines);
  const LevelResult fine = SolveLevel(fineGrid, control, kCoarseShare, 1 - kCoarseShare);

  const detail::Estimate estimate = detail::Extrapolate(coarse.matrices, fine.matrices);
  Solution solution;
  detail::FillLineParameters(estimate.matrices, options.frequency, solution);
  solution.error = estimate.error;
  solution.cells = fine.unknowns;
  RequireFinite(solution);
  if (options.pictureColumns > 0 && options.pictureRows > 0)
    solution.picture = detail::SamplePicture(section, fineGrid, fine.picturePotential,
                                             options.pictureColumns, options.pictureRows);
  solution.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return solution;
}

}  // namespace fields
