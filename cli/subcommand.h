#pragma once

#include <functional>

#include <CLI/CLI.hpp>

#include "cli/output_buffer.h"

namespace pravelt_cli {

// A subcommand as it adds itself to the program: its CLI11 command, bound to
// the options it reads, and what carries it out once the command line has
// named it and been parsed. `run` returns the exit code; a command line that
// cannot be carried out throws UsageError.
struct Subcommand {
  CLI::App* command = nullptr;
  std::function<int(OutputBuffer&)> run;
};

// The footer of the program and of the commands that take quantities.
inline constexpr const char* kQuantityHelp =
    "Quantities take a number with an optional unit: 100um, 0.635mm, 5mil, 10GHz, 5.8e7S/m,\n"
    "90deg, 1.2rad. Without a unit the window's default unit applies; a quantity left out\n"
    "takes the window's first-start value.";

}  // namespace pravelt_cli
