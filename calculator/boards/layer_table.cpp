#include "calculator/boards/layer_table.h"

#include <atomic>

#include "calculator/boards/ordered_threads.h"

namespace linecalc {
namespace {

bool BetweenPlanes(const Board& board, std::size_t signal) {
  bool above = false, below = false;
  for (std::size_t k = 0; k < board.layers.size(); ++k) {
    if (board.layers[k].kind != BoardLayer::Kind::Plane) continue;
    above = above || k < signal;
    below = below || k > signal;
  }
  return above && below;
}

BoardStructure RowStructure(const BoardStructure& base, const LayerTableRow& row) {
  BoardStructure structure = base;
  structure.kind = row.kind;
  structure.layer = row.layer;
  structure.referenceAbove.reset();
  structure.referenceBelow.reset();
  if (row.differential) structure.dimensions.spacing = row.spacing;
  return structure;
}

void SolveRow(const Board& board, const BoardStructure& base, const LayerTableRequest& request,
              LayerTableRow& row) {
  BoardStructure structure = RowStructure(base, row);
  fields::SynthesisOptions options;
  options.solve = request.options;
  options.solve.progress = nullptr;
  options.build = [&](fields::SectionKind, const fields::LineDimensions& d) {
    structure.dimensions = d;
    return BuildBoardSection(board, structure);
  };
  const fields::SolvedDimension solved =
      row.differential ? request.diffSolved : fields::SolvedDimension::Width;
  try {
    const fields::SynthesisResult result = fields::SynthesizeSection(
        BoardSectionKind(board, structure), structure.dimensions, solved, row.target, options);
    row.width = result.dimensions.width;
    row.spacing = row.differential ? result.dimensions.spacing : 0;
    row.impedance = result.impedance;
  } catch (const fields::SynthesisError& error) {
    row.error = error.what();
  }
}

}  // namespace

std::vector<LayerTableRow> LayerTableRows(const Board& board, const BoardStructure& structure,
                                          const LayerTableRequest& request) {
  std::vector<LayerTableRow> rows;
  for (std::size_t k = 0; k < board.layers.size(); ++k) {
    const BoardLayer& layer = board.layers[k];
    if (layer.kind != BoardLayer::Kind::Signal) continue;
    const bool inner = BetweenPlanes(board, k);
    const auto add = [&](double target, bool differential) {
      LayerTableRow row;
      row.layer = layer.name;
      const char* outer = board.mask ? "coated-microstrip" : "microstrip";
      row.kind = std::string(differential ? "diff-" : "") + (inner ? "stripline" : outer);
      row.target = target;
      row.differential = differential;
      row.width = structure.dimensions.width;
      // A single line's structure gives a pair the spacing of its width.
      const double spacing = structure.dimensions.spacing;
      row.spacing = differential ? (spacing > 0 ? spacing : row.width) : 0;
      rows.push_back(row);
    };
    for (const double target : request.targets) add(target, false);
    for (const double target : request.diffTargets) add(target, true);
  }
  return rows;
}

std::vector<LayerTableRow> SolveLayerTable(const Board& board, const BoardStructure& structure,
                                           const LayerTableRequest& request, IndexRange range) {
  const std::vector<LayerTableRow> all = LayerTableRows(board, structure, request);
  std::vector<LayerTableRow> rows(all.begin() + static_cast<std::ptrdiff_t>(range.begin),
                                  all.begin() + static_cast<std::ptrdiff_t>(range.end));
  std::atomic<std::size_t> done{0};
  RunOnThreads(rows.size(), request.threads, [&](std::size_t index) {
    SolveRow(board, structure, request, rows[index]);
    const std::size_t finished = ++done;
    if (request.progress)
      request.progress(static_cast<double>(finished) / static_cast<double>(rows.size()));
  });
  return rows;
}

}  // namespace linecalc
