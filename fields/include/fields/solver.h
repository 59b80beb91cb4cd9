#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "fields/cross_section.h"

// The quasi-static (TEM) field solver: per-unit-length capacitance,
// inductance and conductance matrices of a cross-section, and the line
// parameters that follow from them.
namespace fields {

enum class Accuracy { Fast, Normal, Fine };

struct SolveOptions {
  Accuracy accuracy = Accuracy::Normal;
  double frequency = 0;  // Hz; the conductance G grows with it
  // Polled during the solve; once it reads true the solve ends with
  // SolveCancelled.
  const std::atomic<bool>* cancel = nullptr;
  // Called now and then with the fraction done, 0 to 1.
  std::function<void(double)> progress;
  // Largest mesh accepted, in bytes of the solver's working memory; a larger
  // one ends with MeshTooLarge.
  std::size_t memoryBudget = std::size_t{2} << 30;
  // With a non-zero size, the solution carries a picture of the potential
  // sampled on a grid of that many columns and rows.
  int pictureColumns = 0;
  int pictureRows = 0;
  // With true, the solution carries the final mesh (Solution::mesh).
  bool keepMesh = false;
};

class SolveCancelled : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The mesh of the chosen accuracy needs more memory than the budget; the
// text says so and suggests a coarser accuracy.
class MeshTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The linear solver failed (never expected for a valid cross-section).
class SolverFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A small dense matrix, row-major, one row and column per signal conductor
// in the order they appear in the cross-section.
struct Matrix {
  int size = 0;
  std::vector<double> values;
  double operator()(int row, int column) const { return values[row * size + column]; }
};

// Odd and even modes of two signal conductors.
struct CoupledModes {
  double zodd = 0, zeven = 0;  // ohm
  double zdiff = 0;            // 2 zodd
  double zcomm = 0;            // zeven / 2
  double eeffOdd = 0, eeffEven = 0;
};

// The potential with the first signal conductor at 1 V (for two signal
// conductors the odd mode: +1 V and -1 V) and the dielectrics in place,
// sampled at the centres of a regular grid over [x0, x1] x [y0, y1],
// row 0 at the bottom.
struct PotentialPicture {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  int columns = 0, rows = 0;
  std::vector<float> values;  // rows * columns
};

// The triangles of the final mesh (their corners only), for drawing over
// the potential. A mirror-symmetric section solved on its half is shown
// whole, the half and its mirror image.
struct TriangleMesh {
  std::vector<std::array<double, 2>> vertices;  // x, y in metres
  std::vector<std::array<int, 3>> triangles;    // indices into vertices
};

struct Solution {
  Matrix c;   // F/m, with the dielectrics
  Matrix c0;  // F/m, everything replaced by air
  Matrix l;   // H/m, mu0 eps0 inverse(c0)
  Matrix g;   // S/m, at the requested frequency
  // The first signal conductor (the others held at ground potential):
  // z0 = 1 / (c0_light sqrt(C11 C0_11)), eeff = C11 / C0_11, and the
  // matching diagonal entries.
  double z0 = 0, eeff = 0, cPerMetre = 0, c0PerMetre = 0, lPerMetre = 0, gPerMetre = 0;
  std::optional<CoupledModes> modes;  // exactly two signal conductors
  double error = 0;                   // estimated relative error of the impedance
  long cells = 0;                     // unknowns of the final mesh
  double seconds = 0;                 // wall-clock solve time
  std::optional<PotentialPicture> picture;
  std::optional<TriangleMesh> mesh;  // with SolveOptions::keepMesh
};

// Validates the cross-section (GeometryError) and solves it. Throws
// GeometryError, MeshTooLarge, SolveCancelled or SolverFailure; never
// returns a non-finite result.
Solution Solve(const CrossSection& section, const SolveOptions& options = {});

}  // namespace fields
