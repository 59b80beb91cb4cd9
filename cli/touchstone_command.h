#pragma once

#include <cstddef>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/command_options.h"
#include "cli/output_buffer.h"
#include "cli/roughness_options.h"
#include "cli/subcommand.h"

namespace pravelt_cli {

// Most frequencies a Touchstone file may have.
inline constexpr std::size_t kMaxTouchstonePoints = 1'000'000;

// The options of the touchstone subcommand as typed.
struct TouchstoneOptions {
  std::string typeName;
  QuantityOptions quantities;
  RoughnessOptions roughness;
  std::string from;
  std::string to;
  std::size_t points = 0;
  bool logarithmic = false;
  std::string reference = "50";
  std::string outputFile;
};

// Adds the touchstone subcommand: TYPE, the analysis quantities (--length
// required, no --freq), --from, --to, --points, --log, --reference, the
// roughness options and -o; it runs RunTouchstoneCommand.
Subcommand AddTouchstoneCommand(CLI::App& app);

// Writes the 2-port S-parameters of the line section, Touchstone version 1,
// to the file of -o (replaced atomically) or to `out`. A frequency the engine
// refuses writes its message to standard error, leaves any old file as it
// was and returns kExitEngineFailure.
int RunTouchstoneCommand(const TouchstoneOptions& options, OutputBuffer& out);

}  // namespace pravelt_cli
