#pragma once

#include <string>
#include <string_view>

#include "calculator/boards/board.h"

namespace linecalc {

// Reads a board stack-up file (its format in docs/stackup.md): the
// description, the unit of plain numbers, the board's layers and mask, and
// the structure. A text that does not follow the format is a BoardError
// naming the item and the key.
BoardFile ReadBoardFile(std::string_view text);

// Whether a stack-up file's JSON text describes a whole board (it has a
// "board" key) rather than a cross-section.
bool IsBoardFile(std::string_view text);

// The file's JSON text: lengths as numbers in the file's unit with twelve
// significant digits, so that writing what was read gives the same text.
std::string WriteBoardFile(const BoardFile& file);

}  // namespace linecalc
