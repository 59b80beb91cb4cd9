#include "cli/program.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "calculator/core/program_version.h"
#include "cli/batch.h"
#include "cli/case_command.h"
#include "cli/field_command.h"
#include "cli/parallel_points.h"
#include "cli/stackup_table_command.h"
#include "cli/subcommand.h"
#include "cli/sweep.h"
#include "cli/touchstone_command.h"
#include "cli/usage_error.h"

namespace pravelt_cli {
namespace {

// Parses the command line; the exit code when that ends the program (help
// was asked for, or the line is wrong), else nothing.
std::optional<int> Parse(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    return code == 0 ? kExitSuccess : kExitUsage;
  }
  return std::nullopt;
}

// Runs the subcommand the command line named; what has been written stays
// written when it fails.
int RunParsed(std::span<const Subcommand> subcommands) {
  FileSink standardOutput(stdout);
  OutputBuffer out(standardOutput);
  try {
    for (const Subcommand& subcommand : subcommands) {
      if (subcommand.command->parsed()) return subcommand.run(out);
    }
    return kExitUsage;  // not reached: CLI11 requires one subcommand
  } catch (const UsageError& error) {
    out.Flush();
    return ReportError(error.what(), kExitUsage);
  } catch (const WorkerFailure& error) {
    out.Flush();
    return ReportError(error.what(), kExitEngineFailure);
  }
}

}  // namespace

int RunProgram(int argc, char** argv) {
  CLI::App app{"Analysis and synthesis of planar transmission lines.", "pravelt"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("pravelt ") + linecalc::kProgramVersion);
  app.footer(kQuantityHelp);
  // In the order --help lists them.
  const std::vector<Subcommand> subcommands{
      AddAnalyzeCommand(app),      AddSynthesizeCommand(app), AddSweepCommand(app),
      AddBatchCommand(app),        AddTouchstoneCommand(app), AddFieldCommand(app),
      AddStackupTableCommand(app),
  };
  if (const std::optional<int> code = Parse(app, argc, argv)) return *code;
  return RunParsed(subcommands);
}

}  // namespace pravelt_cli
