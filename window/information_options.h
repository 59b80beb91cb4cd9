#pragma once

#include <optional>
#include <ostream>
#include <span>

namespace zolmer {

// The program's --help and --version, answered before the application
// object exists, so that they need no display. Returns the exit code when
// the arguments (argv without the program name) ask for either, having
// written the answer to `out`; otherwise nothing, and the arguments are
// left to Qt and the window.
std::optional<int> AnswerInformationOptions(std::span<char* const> arguments, std::ostream& out);

}  // namespace zolmer
