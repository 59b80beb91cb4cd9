#pragma once

#include <stdexcept>
#include <string_view>

#include "fields/cross_section.h"

namespace linecalc {

// A stack-up file that does not follow its format. The text names the key
// and what is wrong with it ("conductor 2: \"width\" must be a length such
// as \"0.2mm\" or a number, found boolean").
class StackupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a cross-section from the JSON text of a stack-up file (the format is
// described in docs/stackup.md); a text that does not follow it is a
// StackupError. Whether the cross-section can be solved (overlaps, er < 1)
// is the solver's check, not this one. A file with a "board" holds a whole
// board and a structure on one of its signal layers (ReadBoardFile); the
// cross-section is the structure's.
fields::CrossSection ReadStackup(std::string_view text);

}  // namespace linecalc
