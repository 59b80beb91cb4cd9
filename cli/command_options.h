#pragma once

#include <array>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/display.h"
#include "cli/line_case.h"
#include "cli/row_writer.h"

namespace pravelt_cli {

// The quantity options of a subcommand (--width 100um ...) as typed.
struct QuantityOptions {
  std::array<std::string, kQuantityCount> texts;
  std::array<CLI::Option*, kQuantityCount> options{};

  bool Given(Quantity quantity) const;
};

// Adds --width, --gap, --height, --thickness, --er, --tand, --cond, --freq,
// --length, and with `synthesis` also --z0 and --elength.
void AddQuantityOptions(CLI::App& command, QuantityOptions& options, bool synthesis);

// Reads the given quantity options into a case of `type` and `mode`. A bad
// value or a quantity the case cannot take is a UsageError that names the
// option.
LineCase ReadCase(const QuantityOptions& options, LineType type, Mode mode);

// --table, --csv, --json and the output unit options.
struct OutputOptions {
  bool table = false;
  bool csv = false;
  bool json = false;
  std::string lengthUnit, freqUnit, lossUnit, betaUnit, eLengthUnit;

  OutputFormat Format(OutputFormat fallback) const;
  // The chosen output units; an unknown unit is a UsageError.
  DisplayUnits Units() const;
};

// `table` offers --table (for commands whose default is CSV).
void AddOutputOptions(CLI::App& command, OutputOptions& options, bool table);

// The parts of AddOutputOptions, for commands that show fewer kinds of
// quantity: --json, --csv (and --table), and one output unit option.
enum class OutputUnit { Length, Frequency, Loss, Beta, ElectricalLength };
void AddFormatOptions(CLI::App& command, OutputOptions& options, bool table);
void AddUnitOption(CLI::App& command, OutputOptions& options, OutputUnit unit);

// The line type named by the TYPE argument, checked by CLI11 already.
LineType LineTypeArgument(const std::string& name);

// Adds the TYPE argument.
void AddLineTypeArgument(CLI::App& command, std::string& name);

// Adds --jobs, the number of worker processes.
void AddJobsOption(CLI::App& command, unsigned& jobs);

}  // namespace pravelt_cli
