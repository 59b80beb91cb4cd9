#pragma once

#include <CLI/CLI.hpp>

#include "cli/subcommand.h"

namespace pravelt_cli {

// Adds `stackup-table FILE --target Z --target-diff Z`: for every signal
// layer of a board file, the width (or a pair's spacing) that meets each
// target.
Subcommand AddStackupTableCommand(CLI::App& app);

}  // namespace pravelt_cli
