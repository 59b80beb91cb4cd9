#pragma once

#include <string>
#include <string_view>

#include "calculator/boards/board.h"
#include "fields/cross_section.h"

namespace pravelt_cli {

// Reads a cross-section from the JSON text of a stackup file (the format is
// described in docs/stackup.md). A text that does not follow the format is a
// UsageError naming the key and what is wrong with it
// ("conductors[1].width: expected a length such as 0.2mm or a number, found
// true"). Whether the cross-section can be solved (overlaps, er < 1) is the
// solver's check, not this one. A file with a "board" holds a whole board
// and a structure on one of its signal layers (linecalc::ReadBoardFile);
// the cross-section is the structure's.
fields::CrossSection ReadStackup(std::string_view text);

// Reads the file; an unreadable or oversized file is a UsageError.
fields::CrossSection ReadStackupFile(const std::string& path);

// Reads a file that describes a whole board; any other file, or a board
// whose structure does not fit it, is a UsageError.
linecalc::BoardFile ReadBoardStackupFile(const std::string& path);

}  // namespace pravelt_cli
