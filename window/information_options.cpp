#include "window/information_options.h"

#include <algorithm>
#include <string_view>

#include "calculator/core/program_version.h"

namespace zolmer {
namespace {

// Laid out as help2man reads it: the usage line, a description, the options.
constexpr std::string_view kHelpText =
    "Usage: zolmer [OPTION]...\n"
    "The transmission line calculator's window: analysis and synthesis of\n"
    "microstrip, stripline, coplanar waveguide, grounded coplanar waveguide and\n"
    "slot line with closed-form models, and the 2-D field solver in its tool\n"
    "windows.\n"
    "\n"
    "Options:\n"
    "  --help                show this help and exit\n"
    "  --version             show the version and exit\n"
    "  --screenshots FOLDER  save pictures of the pages and tool windows into\n"
    "                        FOLDER and exit\n"
    "\n"
    "Qt's own options (-platform, -style, -geometry, ...) apply as well.\n";

bool Contains(std::span<char* const> arguments, std::string_view option) {
  return std::ranges::any_of(arguments,
                             [option](const char* argument) { return argument == option; });
}

}  // namespace

std::optional<int> AnswerInformationOptions(std::span<char* const> arguments, std::ostream& out) {
  if (Contains(arguments, "--help")) {
    out << kHelpText;
  } else if (Contains(arguments, "--version")) {
    out << "zolmer " << linecalc::kProgramVersion << '\n';
  } else {
    return std::nullopt;
  }
  return out ? 0 : 1;
}

}  // namespace zolmer
