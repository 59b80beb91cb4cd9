#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calculator/boards/stackup_file.h"
#include "fields/cross_section.h"
#include "fields/line_sections.h"

namespace linecalc {

// One layer of a printed circuit board: a copper layer (signal or plane)
// with its name, or a dielectric (core or prepreg) between copper layers.
struct BoardLayer {
  enum class Kind { Signal, Plane, Dielectric };
  Kind kind = Kind::Dielectric;
  std::string name;         // copper layers: "L1", ...
  double thickness = 0;     // m
  double er = 1, tand = 0;  // dielectrics
};

// A solder mask over the outer layers.
struct SolderMask {
  double thickness = 0;  // m, over the laminate and the traces
  double er = 1, tand = 0;
};

// A board's layers from top to bottom.
struct Board {
  std::vector<BoardLayer> layers;
  std::optional<SolderMask> mask;
};

// A line on one signal layer of a board: one of the field kinds that fit a
// board (microstrip, stripline, gcpw, their pairs, broadside-stripline over
// this layer and the next signal layer below), its dimensions (width, etch,
// spacing, gap, ground width, offset; the thickness comes from the copper
// layer, the dielectrics from the board) and, optionally, the planes it
// refers to.
struct BoardStructure {
  std::string kind = "microstrip";
  std::string layer;
  fields::LineDimensions dimensions;
  std::optional<std::string> referenceAbove, referenceBelow;
};

// A board, its unit for writing, a description and the structure studied:
// what a stack-up file holds.
struct BoardFile {
  std::string description;
  int unit = 1;  // index in the length units (mm)
  Board board;
  BoardStructure structure;
};

// A board or structure that does not make a cross-section: a layer that is
// not there, a kind that does not fit the layer. The text names the item.
class BoardError : public StackupError {
 public:
  using StackupError::StackupError;
};

// The section kind a structure's kind names on the board: microstrip and its
// pair become coated when the board has a solder mask.
fields::SectionKind BoardSectionKind(const Board& board, const BoardStructure& structure);

// The cross-section of the structure: the copper thickness from its layer,
// the dielectrics between its reference planes only (a copper layer between
// them filled with the dielectric above it), a trace lying at the bottom of
// its copper layer, and on an outer layer a microstrip (under the board's
// mask when it has one). An outer layer at the bottom is solved upside down.
fields::CrossSection BuildBoardSection(const Board& board, const BoardStructure& structure);

}  // namespace linecalc
