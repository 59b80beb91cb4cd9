#pragma once

#include <string>
#include <string_view>

#include "calculator/boards/board.h"
#include "fields/cross_section.h"

namespace pravelt_cli {

// Reads a cross-section from the JSON text of a stackup file with
// linecalc::ReadStackup (the format is described in docs/stackup.md); a text
// that does not follow the format is a UsageError with the reader's message.
fields::CrossSection ReadStackup(std::string_view text);

// Reads the file; an unreadable or oversized file is a UsageError.
fields::CrossSection ReadStackupFile(const std::string& path);

// Reads a file that describes a whole board; any other file, or a board
// whose structure does not fit it, is a UsageError.
linecalc::BoardFile ReadBoardStackupFile(const std::string& path);

}  // namespace pravelt_cli
