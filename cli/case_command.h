#pragma once

#include "cli/display.h"
#include "cli/line_case.h"
#include "cli/output_buffer.h"
#include "cli/row_writer.h"
#include "cli/subcommand.h"

namespace pravelt_cli {

// Analyses or synthesizes one case and writes its inputs and results. On an
// engine failure writes the engine's message to standard error and returns
// kExitEngineFailure.
int RunCase(const LineCase& lineCase, const DisplayUnits& units, OutputFormat format,
            OutputBuffer& out);

// Adds `analyze`: TYPE, the quantities, the roughness and the output
// options; one analysis as a table, CSV or JSON.
Subcommand AddAnalyzeCommand(CLI::App& app);

// Adds `synthesize`: as analyze, with --z0 (required) and --elength.
Subcommand AddSynthesizeCommand(CLI::App& app);

// The column of the line type, the first of every case's row.
Column LineTypeColumn();

}  // namespace pravelt_cli
