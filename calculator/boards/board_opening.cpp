#include "calculator/boards/board_opening.h"

#include "calculator/boards/board_json.h"

namespace linecalc {

BoardOpening OpenBoardText(std::string_view text) {
  BoardOpening opening;
  try {
    if (!IsBoardFile(text)) {
      // A cross-section file, or no JSON at all: the reader names what is wrong.
      ReadStackup(text);
      opening.message =
          "the file describes a cross-section, not a \"board\" with its layers and a structure";
      return opening;
    }
    opening.file = ReadBoardFile(text);
  } catch (const StackupError& error) {
    opening.message = error.what();
  }
  return opening;
}

}  // namespace linecalc
