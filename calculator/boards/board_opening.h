#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calculator/boards/board.h"

namespace linecalc {

// A board stack-up file read for a window: the file, or the message that
// refuses it, naming the item and the key ("board: layer 3: unknown key
// \"thickenss\""). Reading never changes anything already open.
struct BoardOpening {
  std::optional<BoardFile> file;
  std::string message;
};

BoardOpening OpenBoardText(std::string_view text);

}  // namespace linecalc
