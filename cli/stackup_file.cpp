/*
 * Loads stackup files from disk and converts their text into a cross-section or a whole board.
 * StackupText does the bounded read for both file readers, and the StackupError of the parsing
 * library is turned into a UsageError that starts with the path.
 */
#include "cli/stackup_file.h"

#include <fstream>

#include "calculator/boards/board_json.h"
#include "calculator/boards/stackup_file.h"
#include "cli/quantity_text.h"
#include "cli/usage_error.h"

namespace pravelt_cli {
namespace {

// A stackup is a few hundred bytes; a larger file is refused before it is
// parsed.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

// The text of a stack-up file; `option` names the option that gave it.
std::string StackupText(const std::string& path, const std::string& option) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) throw UsageError(option + ": cannot read \"" + Printable(path) + "\"");
  // One byte more than allowed, so that size shows without asking the file system: a file of
  // exactly 1048576 bytes passes, a longer one fills 1048577 and is refused below.
  std::string text(kMaxFileBytes + 1, '\0');
  stream.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Reaching the end early sets eofbit and failbit on any file shorter than the buffer, so testing
  // the stream itself would refuse normal files.
  if (stream.bad()) throw UsageError(option + ": cannot read \"" + Printable(path) + "\"");
  text.resize(static_cast<std::size_t>(stream.gcount()));
  if (text.size() > kMaxFileBytes) {
    throw UsageError(option + ": \"" + Printable(path) + "\" is larger than " +
                     std::to_string(kMaxFileBytes) + " bytes; a stackup file is a few hundred");
  }
  return text;
}

}  // namespace

fields::CrossSection ReadStackup(std::string_view text) {
  try {
    return linecalc::ReadStackup(text);
  } catch (const linecalc::StackupError& error) {
    throw UsageError(error.what());
  }
}

fields::CrossSection ReadStackupFile(const std::string& path) {
  // Read outside the try block because these messages already name the path.
  const std::string text = StackupText(path, "--stackup");
  try {
    return ReadStackup(text);
  } catch (const UsageError& error) {
    throw UsageError(Printable(path) + ": " + error.what());
  }
}

linecalc::BoardFile ReadBoardStackupFile(const std::string& path) {
  const std::string text = StackupText(path, "stackup-table");
  try {
    // Thrown inside the try block so that the handler below adds the path.
    if (!linecalc::IsBoardFile(text)) throw UsageError("the file describes no \"board\"");
    const linecalc::BoardFile file = linecalc::ReadBoardFile(text);
    // Called for its exceptions; the section it builds is dropped.
    linecalc::BuildBoardSection(file.board, file.structure);  // the structure fits the board
    return file;
  } catch (const UsageError& error) {
    throw UsageError(Printable(path) + ": " + error.what());
  } catch (const linecalc::StackupError& error) {
    throw UsageError(Printable(path) + ": " + error.what());
  }
}

}  // namespace pravelt_cli
