#include "cli/program.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include <CLI/CLI.hpp>

#include "cli/batch.h"
#include "cli/case_command.h"
#include "cli/command_options.h"
#include "cli/field_command.h"
#include "cli/parallel_points.h"
#include "cli/roughness_options.h"
#include "cli/sweep.h"
#include "cli/touchstone_command.h"
#include "cli/usage_error.h"

namespace pravelt_cli {
namespace {

constexpr const char* kStandardInput = "-";

bool StandardErrorIsTerminal() { return isatty(fileno(stderr)) == 1; }

// The options and arguments of every subcommand.
struct CommandLine {
  std::string typeName;
  QuantityOptions quantities;
  OutputOptions output;
  std::string vary;
  std::string batchFile = kStandardInput;
  RoughnessOptions roughness;
  unsigned jobs = MachineJobs();
};

void AddJobsOption(CLI::App& command, unsigned& jobs) {
  command.add_option("--jobs", jobs, "worker processes (default: the machine's processors)")
      ->check(CLI::Range(1u, 4096u));
}

std::string ReadBatchInput(const std::string& file) {
  if (file == kStandardInput) {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw UsageError("batch: cannot read \"" + Printable(file) + "\"");
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

int RunAnalyze(const CommandLine& line, OutputBuffer& out) {
  LineCase lineCase = ReadCase(line.quantities, LineTypeArgument(line.typeName), Mode::Analysis);
  lineCase.roughness = ReadRoughness(line.roughness);
  return RunCase(lineCase, line.output.Units(), line.output.Format(OutputFormat::Table), out);
}

int RunSynthesize(const CommandLine& line, OutputBuffer& out) {
  LineCase lineCase = ReadCase(line.quantities, LineTypeArgument(line.typeName), Mode::Synthesis);
  lineCase.roughness = ReadRoughness(line.roughness);
  return RunCase(lineCase, line.output.Units(), line.output.Format(OutputFormat::Table), out);
}

int RunSweepCommand(const CommandLine& line, OutputBuffer& out) {
  const LineType type = LineTypeArgument(line.typeName);
  const SweepRange range = ParseSweepRange(line.vary, type);
  const std::string option = "--" + std::string(Info(range.quantity).key);
  if (line.quantities.Given(range.quantity)) {
    throw UsageError(option + " and --vary " + std::string(Info(range.quantity).key) +
                     " both give the same quantity");
  }
  const bool synthesis = line.quantities.Given(Quantity::Z0) || range.quantity == Quantity::Z0;
  const Mode mode = synthesis ? Mode::Synthesis : Mode::Analysis;
  if (const std::optional<std::string> why = NotApplicable(type, mode, range.quantity)) {
    throw UsageError("--vary: " + *why);
  }
  LineCase base = ReadCase(line.quantities, type, mode);
  base.roughness = ReadRoughness(line.roughness);
  const DisplayUnits units = line.output.Units();
  const std::unique_ptr<RowWriter> writer =
      MakeRowWriter(line.output.Format(OutputFormat::Csv), false, out);
  ProgressBar progress(range.count, StandardErrorIsTerminal());
  return RunSweep(base, range, units, *writer, progress, line.jobs);
}

int RunBatchCommand(const CommandLine& line, OutputBuffer& out) {
  const DisplayUnits units = line.output.Units();
  const std::vector<CsvRecord> records = ReadCsv(ReadBatchInput(line.batchFile));
  const std::unique_ptr<RowWriter> writer =
      MakeRowWriter(line.output.Format(OutputFormat::Csv), false, out);
  const std::size_t cases = records.empty() ? 0 : CountBatchCases(std::span(records).subspan(1));
  ProgressBar progress(cases, StandardErrorIsTerminal());
  return RunBatch(records, units, *writer, progress, line.jobs);
}

constexpr const char* kQuantityHelp =
    "Quantities take a number with an optional unit: 100um, 0.635mm, 5mil, 10GHz, 5.8e7S/m,\n"
    "90deg, 1.2rad. Without a unit the window's default unit applies; a quantity left out\n"
    "takes the window's first-start value.";

}  // namespace

int RunProgram(int argc, char** argv) {
  // Each subcommand has its own options.
  CommandLine analyzeLine, synthesizeLine, sweepLine, batchLine;
  FieldCommandLine fieldLine;
  CLI::App app{"Analysis and synthesis of planar transmission lines.", "pravelt"};
  app.require_subcommand(1);
  app.footer(kQuantityHelp);

  CLI::App* analyze =
      app.add_subcommand("analyze",
                         "Impedance, effective dielectric constant, loss, propagation constant and "
                         "electrical length of a line");
  AddLineTypeArgument(*analyze, analyzeLine.typeName);
  AddQuantityOptions(*analyze, analyzeLine.quantities, false);
  AddRoughnessOptions(*analyze, analyzeLine.roughness);
  AddOutputOptions(*analyze, analyzeLine.output, false);

  CLI::App* synthesize =
      app.add_subcommand("synthesize",
                         "The width (microstrip, stripline) or gap (cpw, gcpw, slotline) and the "
                         "physical length for a target impedance and electrical length");
  AddLineTypeArgument(*synthesize, synthesizeLine.typeName);
  AddQuantityOptions(*synthesize, synthesizeLine.quantities, true);
  synthesizeLine.quantities.options[IndexOf(Quantity::Z0)]->required();
  AddRoughnessOptions(*synthesize, synthesizeLine.roughness);
  AddOutputOptions(*synthesize, synthesizeLine.output, false);

  CLI::App* sweep = app.add_subcommand(
      "sweep", "One analysis (with --z0: one synthesis) per point of a range, as CSV");
  AddLineTypeArgument(*sweep, sweepLine.typeName);
  sweep
      ->add_option("--vary", sweepLine.vary,
                   "NAME=START..STOP:COUNT[:log], e.g. freq=1GHz..20GHz:100; NAME is width, gap, "
                   "height, thickness, er, tand, cond, freq, length, z0 or elength")
      ->required();
  AddQuantityOptions(*sweep, sweepLine.quantities, true);
  AddRoughnessOptions(*sweep, sweepLine.roughness);
  AddJobsOption(*sweep, sweepLine.jobs);
  AddOutputOptions(*sweep, sweepLine.output, true);

  CLI::App* batch = app.add_subcommand(
      "batch",
      "One case per CSV row: a header row names the columns (type, name, width[mil], "
      "height, er, freq[GHz], z0, ...); a row with z0 is synthesized");
  batch->add_option("FILE", batchLine.batchFile, "CSV file; - or nothing reads standard input");
  AddJobsOption(*batch, batchLine.jobs);
  AddOutputOptions(*batch, batchLine.output, true);

  TouchstoneOptions touchstoneLine;
  CLI::App* touchstone = AddTouchstoneCommand(app, touchstoneLine);

  for (CLI::App* command : {analyze, synthesize, sweep, batch, touchstone}) {
    command->footer(kQuantityHelp);
  }
  batch->footer("");

  CLI::App* field = AddFieldCommand(app, fieldLine);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    return code == 0 ? kExitSuccess : kExitUsage;
  }

  FileSink standardOutput(stdout);
  OutputBuffer out(standardOutput);
  try {
    if (touchstone->parsed()) return RunTouchstoneCommand(touchstoneLine, out);
    if (analyze->parsed()) return RunAnalyze(analyzeLine, out);
    if (synthesize->parsed()) return RunSynthesize(synthesizeLine, out);
    if (sweep->parsed()) return RunSweepCommand(sweepLine, out);
    if (field->parsed()) return RunField(fieldLine, out, StandardErrorIsTerminal());
    return RunBatchCommand(batchLine, out);
  } catch (const UsageError& error) {
    out.Flush();
    std::fprintf(stderr, "pravelt: %s\n", error.what());
    return kExitUsage;
  } catch (const WorkerFailure& error) {
    out.Flush();
    std::fprintf(stderr, "pravelt: %s\n", error.what());
    return kExitEngineFailure;
  }
}

}  // namespace pravelt_cli
