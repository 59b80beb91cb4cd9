#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "calculator/lines/roughness.h"
#include "python/src/line_keywords.h"

namespace pravelt_python {

// The module's units are SI throughout, with angles in radians: an
// electrical length in rad, a propagation constant in rad/m. The command
// line's base units keep angles in degrees.
double ToCommandLineUnits(Quantity quantity, double value);
double ToModuleUnits(Quantity quantity, double value);

// One input of a set of points: a value for every point, or a single value
// that all points share. In the module's units.
struct InputColumn {
  Quantity quantity;
  std::span<const double> values;  // 1 or `count` values
};

// Points of one line type to analyse or synthesize. Inputs left out take the
// command line's first-start values.
struct PointsRequest {
  LineType type = LineType::Microstrip;
  Mode mode = Mode::Analysis;
  std::size_t count = 0;
  std::vector<InputColumn> inputs;
  // The RMS roughness of the conductor surface in metres, 1 or `count`
  // values; empty for a smooth conductor.
  std::span<const double> roughness;
  linecalc::RoughnessModel roughnessModel = linecalc::RoughnessModel::Hammerstad;
};

// The quantities each point gives, in the command line's order: those of
// pravelt_cli::ResultQuantities, without the loss of a line type that has no
// loss model.
std::vector<Quantity> OutputQuantities(LineType type, Mode mode);

// A point the engine refused, with its message.
struct Refusal {
  std::size_t index = 0;
  std::string message;
};

// Analyses or synthesizes every point as `pravelt analyze` or `pravelt
// synthesize` would, writing the value of OutputQuantities()[k] of point i to
// outputs[k][i]. A refused point gets NaN in every output and a Refusal;
// the others go on. The engine keeps one last-error text per process, so
// the points are computed under a lock that every caller shares.
std::vector<Refusal> EvaluatePoints(const PointsRequest& request, std::span<double* const> outputs);

}  // namespace pravelt_python
