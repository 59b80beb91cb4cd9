#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculator/boards/board.h"
#include "calculator/boards/shard.h"
#include "fields/section_synthesis.h"

namespace linecalc {

// What a per-layer width table asks for: single-ended and differential
// targets (ohm), and whether a pair's width (at the structure's spacing) or
// its spacing (at the structure's width) is found.
struct LayerTableRequest {
  std::vector<double> targets;
  std::vector<double> diffTargets;
  fields::SolvedDimension diffSolved = fields::SolvedDimension::Width;
  fields::SolveOptions options;  // its progress callback is not called
  unsigned threads = 1;
  // When set, called from the worker threads with the fraction of the rows
  // done.
  std::function<void(double)> progress;
};

// One line of the table: a signal layer, the kind of line on it (microstrip
// on an outer layer, coated under a mask; stripline between planes; their
// pairs), a target, and the dimension found or why there is none.
struct LayerTableRow {
  std::string layer;
  std::string kind;
  double target = 0;
  bool differential = false;
  double width = 0, spacing = 0;  // m; the found one and the one held
  double impedance = 0;           // at the found dimension
  std::string error;              // empty when found
};

// The rows in order: every signal layer top to bottom, its single-ended
// targets, then its differential ones.
std::vector<LayerTableRow> LayerTableRows(const Board& board, const BoardStructure& structure,
                                          const LayerTableRequest& request);

// Solves the rows of `range` (ShardRange of the rows), in order; a row whose
// target is out of reach carries the message.
std::vector<LayerTableRow> SolveLayerTable(const Board& board, const BoardStructure& structure,
                                           const LayerTableRequest& request, IndexRange range);

}  // namespace linecalc
