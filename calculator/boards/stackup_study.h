#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculator/boards/board.h"
#include "calculator/boards/tolerance.h"
#include "fields/solver.h"

namespace linecalc {

// What one solve of a board's structure gives: the cross-section solved, the
// solution, the studied impedance (Z0, or Zdiff for a pair) and the
// dielectric loss at the solve's frequency from the solver's conductance G
// (alpha_d = G Z / 2, Pozar, "Microwave Engineering", 4th ed., eq. 2.85 in
// the low-loss form; for a pair, of the odd mode: G11 - G12 with Zodd).
struct StackupAnswer {
  fields::CrossSection section;
  fields::Solution solution;
  bool pair = false;
  double impedance = 0;                 // ohm
  double dielectricLossDbPerMetre = 0;  // dB/m; a pair's: the differential mode's
};

// Solves the file's structure on its board, as `pravelt field --stackup`
// does. Throws BoardError for a structure that does not fit the board and
// whatever fields::Solve throws.
StackupAnswer SolveStackup(const BoardFile& file, const fields::SolveOptions& options);

// The dimension a goal seek changes: the structure's width or spacing, or
// the thickness of one dielectric layer (by its index in the board).
enum class GoalDimension { Width, Spacing, DielectricThickness };

struct GoalRequest {
  GoalDimension dimension = GoalDimension::Width;
  std::size_t layer = 0;  // DielectricThickness: the board layer's index
  double target = 50;     // ohm: Z0, or Zdiff for a pair
};

struct GoalResult {
  BoardFile file;    // the file with the found value set
  double value = 0;  // m
  StackupAnswer answer;
  int solves = 0;
};

// Finds the dimension that meets the target, the rest of the file held.
// Throws fields::SynthesisError when the target is out of reach, and
// std::invalid_argument for a dimension the structure lacks (the spacing of
// a single line, a layer that is not a dielectric).
GoalResult SeekGoal(const BoardFile& file, const GoalRequest& request,
                    const fields::SolveOptions& options);

// Symmetric ranges on a board's structure: the width (m), the etch factor
// (used only when the structure has one), every dielectric layer's thickness
// (relative: 0.1 is +-10 %) and every dielectric layer's er (absolute). A
// zero range is left out.
struct StackupTolerances {
  double width = 0;
  double etchFactor = 0;
  double thicknessShare = 0;
  double er = 0;
};

// The ranges in corner order ("width", "etch_factor", "thickness", "er").
std::vector<ToleranceRange> StackupRanges(const BoardFile& file, const StackupTolerances& limits);

// The file with the ranges' values applied: "thickness" scales every
// dielectric layer and "er" adds to every dielectric's er (the mask's too).
BoardFile VariedFile(const BoardFile& file, const std::vector<ToleranceRange>& ranges,
                     const std::vector<double>& values);

// A tolerance study of a board's structure, on `threads` threads; the
// results depend on the indices alone, not on the threads. `progress`, when
// set, is called from the worker threads with the fraction done.
struct StackupStudy {
  BoardFile file;
  std::vector<ToleranceRange> ranges;
  fields::SolveOptions options;  // its progress callback is not called
  unsigned threads = 1;
  std::function<void(double)> progress;
};

// The studied impedance at every corner, in corner order (CornerValues).
std::vector<double> StackupCorners(const StackupStudy& study);

// The studied impedance of Monte Carlo samples 0 to count - 1, each drawn
// by SampleValues from the seed and its index alone.
std::vector<double> StackupSamples(const StackupStudy& study, std::uint64_t seed,
                                   SampleDistribution distribution, std::size_t count);

// A histogram of values: `bins` equal bins from the smallest to the largest
// value (one bin when they are all equal).
struct Histogram {
  double low = 0, high = 0;
  std::vector<std::size_t> counts;
};
Histogram HistogramOf(const std::vector<double>& values, std::size_t bins);

}  // namespace linecalc
