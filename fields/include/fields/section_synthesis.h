#pragma once

#include <functional>
#include <stdexcept>

#include "fields/line_sections.h"
#include "fields/solver.h"

// Synthesis on the field solver: the one dimension of a common line section
// (strip width, coplanar gap, the spacing of a pair or a wire's diameter)
// that gives a target impedance. No display code; the command line and the window's tools share
// it.
//
// The target is Z0 for a single line and Zdiff for the coupled pairs
// (IsPair). The impedance is monotone in each dimension (falling in the
// width and the diameter, rising in the gap and in the spacing), so the search brackets the root by
// stepping from the start value (x2, then x4, x16, ... or the inverse) and then closes the bracket
// with a TOMS 748 root finder, both in log(dimension).
namespace fields {

enum class SolvedDimension { Width, Gap, Spacing, Diameter };

struct SynthesisOptions {
  // Passed to every solve: accuracy, frequency, cancel flag, memory budget.
  // The progress callback, if any, receives the progress of the whole
  // search (an estimate, since the number of solves is not known ahead).
  SolveOptions solve;
  // The search stays within start / searchFactor .. start * searchFactor.
  double searchFactor = 256;
  // Most solves one search may spend.
  int maxSolves = 40;
  // Builds the cross-section of the dimensions tried; BuildSection unless
  // set (a board builds its own stack of layers around the same strips).
  std::function<CrossSection(SectionKind, const LineDimensions&)> build;
};

struct SynthesisResult {
  LineDimensions dimensions;  // the start dimensions with the found one set
  double value = 0;           // the found dimension, m
  Solution solution;          // the solve at the found dimension
  double impedance = 0;       // its Z0, or Zdiff for a pair
  // |impedance / target - 1|: below a quarter of solution.error, unless the
  // impedance jumps across the target between two neighbouring dimensions.
  double residual = 0;
  int solves = 0;
};

// The search cannot meet the target. The text says which side is out of
// reach and what the limit of the search gave ("Z0 = 300 ohm is out of
// reach: the narrowest width tried, 2.34 um, gives 210.4 ohm"), or that the
// search ran out of solves.
class SynthesisError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether `dimension` is a dimension of `kind`: the gap of the coplanar
// kinds, the spacing of the pairs and of two wires, the width of every
// strip kind, the diameter of the round wires.
bool HasDimension(SectionKind kind, SolvedDimension dimension);

// Finds `dimension` of `kind` so that its Z0 (pairs: Zdiff) meets
// `targetOhms`, starting from its value in `start` (which must be positive;
// the other members of `start` stay as they are).
//
// Throws std::invalid_argument for a dimension the kind lacks, a target that
// is not a positive finite number or a start value that is not positive;
// SynthesisError when the target is out of reach; and whatever Solve throws
// (GeometryError, MeshTooLarge, SolveCancelled, SolverFailure).
SynthesisResult SynthesizeSection(SectionKind kind, const LineDimensions& start,
                                  SolvedDimension dimension, double targetOhms,
                                  const SynthesisOptions& options = {});

}  // namespace fields
