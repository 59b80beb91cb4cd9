/*
 * Adds the stackup-table command, which solves line dimensions for the impedance targets on a
 * board's layers and writes one row per result. CLI11 fills a shared TableOptions during parsing,
 * and the returned callback hands it to RunStackupTable. That function reads the request, the
 * shard and the board before it solves, so bad input is refused before the long work. Rows are
 * written after the whole range has been solved.
 */
#include "cli/stackup_table_command.h"

#include <deque>
#include <memory>

#include "calculator/boards/layer_table.h"
#include "calculator/boards/ordered_threads.h"
#include "calculator/tools/solve_outcome.h"
#include "cli/command_options.h"
#include "cli/display.h"
#include "cli/field_names.h"
#include "cli/progress_bar.h"
#include "cli/quantity_text.h"
#include "cli/shard_option.h"
#include "cli/stackup_file.h"
#include "cli/usage_error.h"

namespace pravelt_cli {
namespace {

// The longest line type a row names.
constexpr std::string_view kLongestKind = "diff-coated-microstrip";

// CLI11 writes into these fields, so the initial values are what an option left out means.
struct TableOptions {
  std::string file;
  std::vector<std::string> targets;
  std::vector<std::string> diffTargets;
  std::string solve = "width";
  std::string accuracy = "normal";
  // 0 stands for "not given" and becomes the processor count in ReadRequest; a typed 0 is refused
  // by the range check on --jobs.
  unsigned jobs = 0;
  std::string shard;
  OutputOptions output;
};

// Stops at the first text that does not parse and names the option it came from. Both kinds of
// target are read as Z0, and the values returned are in base units.
std::vector<double> ReadTargets(const std::vector<std::string>& texts, const char* option) {
  std::vector<double> targets;
  for (const std::string& text : texts) {
    const QuantityParse parsed = ParseQuantity(Quantity::Z0, text, linecalc::kNoUnitSelected);
    if (!parsed.value) throw UsageError(std::string(option) + ": " + parsed.message);
    targets.push_back(parsed.value->base);
  }
  return targets;
}

linecalc::LayerTableRequest ReadRequest(const TableOptions& options) {
  linecalc::LayerTableRequest request;
  request.targets = ReadTargets(options.targets, "--target");
  request.diffTargets = ReadTargets(options.diffTargets, "--target-diff");
  if (request.targets.empty() && request.diffTargets.empty())
    throw UsageError("stackup-table: give --target or --target-diff");
  // "width" needs no branch: it leaves the default of the request as it is.
  if (options.solve == "spacing") request.diffSolved = fields::SolvedDimension::Spacing;
  // The membership check on --accuracy has already limited the names, so Normal is a fallback for
  // a name AccuracyNamed does not know.
  request.options.accuracy = AccuracyNamed(options.accuracy).value_or(fields::Accuracy::Normal);
  request.threads = options.jobs > 0 ? options.jobs : linecalc::ProcessorCount();
  return request;
}

// The order is a contract with WriteRow, which fills its seven cells by position; a column added
// here needs a cell there. Width and spacing share one length unit.
std::vector<Column> TableColumns(int lengthUnit) {
  const Column width = QuantityColumn(Quantity::Width, lengthUnit, true);
  const Column spacing = QuantityColumn(Quantity::Spacing, lengthUnit, true);
  return {Column{"layer", "", "Layer"},
          Column{"kind", "", "Line type", false, "", false, kLongestKind.size()},
          Column{"target", "", "Target impedance", false, "Ohm"},
          width,
          spacing,
          Column{"impedance", "", "Impedance found", true, "Ohm"},
          Column{"error", "", "Error", true, ""}};
}

// A row with an error keeps its layer, line type and target so the reader can tell what failed,
// while dimensions and impedance stay empty.
void WriteRow(RowWriter& writer, const linecalc::LayerTableRow& row, int lengthUnit) {
  const bool found = row.error.empty();
  const auto length = [&](Quantity quantity, double metres) {
    // A length that is not above zero is left empty instead of being shown as 0.
    return found && metres > 0 ? Cell::Number(ShownValue(quantity, metres, lengthUnit)) : Cell{};
  };
  // The text cells are views into `row`, which has to stay alive until Row returns.
  const std::vector<Cell> cells{Cell::Text(row.layer),
                                Cell::Text(row.kind),
                                Cell::Number(row.target),
                                length(Quantity::Width, row.width),
                                length(Quantity::Spacing, row.spacing),
                                found ? Cell::Number(row.impedance) : Cell{},
                                found ? Cell{} : Cell::Text(row.error)};
  writer.Row(cells);
}

int RunStackupTable(const TableOptions& options, OutputBuffer& out) {
  const linecalc::LayerTableRequest request = ReadRequest(options);
  const linecalc::Shard shard = ReadShardOption(options.shard);
  const linecalc::BoardFile file = ReadBoardStackupFile(options.file);
  const DisplayUnits units = options.output.Units();
  // The unit chosen for a microstrip's width serves the width and spacing columns of every row,
  // whatever its line type.
  const int lengthUnit = units.For(LineType::Microstrip, Quantity::Width);
  // Just the size is used: the shard is cut from the row count of the whole table, so all parts of
  // a split run must be given the same file and targets.
  const std::size_t count = linecalc::LayerTableRows(file.board, file.structure, request).size();
  const linecalc::IndexRange range = linecalc::ShardRange(count, shard);
  const linecalc::SolveOutcome<std::vector<linecalc::LayerTableRow>> outcome =
      linecalc::RunGuarded<std::vector<linecalc::LayerTableRow>>(
          [&] { return linecalc::SolveLayerTable(file.board, file.structure, request, range); });
  // Checked before the writer exists, so a failed solve leaves no header or partial table in the
  // output.
  if (!outcome.result) return ReportError(outcome.error.c_str(), kExitEngineFailure);
  // This is always the layout of many cases, even when the table has a single row.
  const std::unique_ptr<RowWriter> writer =
      MakeRowWriter(options.output.Format(OutputFormat::Table), false, out, shard.part == 1);
  writer->Start(TableColumns(lengthUnit));
  bool failed = false;
  for (const linecalc::LayerTableRow& row : *outcome.result) {
    WriteRow(*writer, row, lengthUnit);
    // A failed row does not stop the loop: the rest are still written and the exit code reports
    // the failure at the end. In a split run it covers the rows of this part.
    failed = failed || !row.error.empty();
  }
  return failed ? kExitEngineFailure : kExitSuccess;
}

}  // namespace

Subcommand AddStackupTableCommand(CLI::App& app) {
  // Shared with the callback below, because CLI11 keeps references to these fields and both
  // parsing and running happen after this function has returned.
  auto options = std::make_shared<TableOptions>();
  CLI::App* command = app.add_subcommand(
      "stackup-table",
      "For every signal layer of a board file (docs/stackup.md), the width that meets each "
      "single-ended and differential target, from the field solver");
  command->add_option("FILE", options->file, "board stack-up file (JSON)")->required();
  command
      ->add_option("--target", options->targets,
                   "single-ended Z0 targets in ohm (repeatable, or a list: 50,55)")
      ->delimiter(',');
  command
      ->add_option("--target-diff", options->diffTargets,
                   "differential Zdiff targets in ohm (repeatable, or a list: 90,100)")
      ->delimiter(',');
  command
      ->add_option("--solve", options->solve,
                   "what a pair's target finds: width (default, at the structure's spacing) or "
                   "spacing (at the structure's width)")
      ->check(CLI::IsMember({"width", "spacing"}));
  command->add_option("--accuracy", options->accuracy, "fast, normal (default) or fine")
      ->check(CLI::IsMember({"fast", "normal", "fine"}));
  command
      ->add_option("--jobs", options->jobs,
                   "threads (default: the machine's processors); the output does not depend on it")
      ->check(CLI::Range(1u, 4096u));
  AddShardOption(*command, options->shard,
                 "I/N: only the I-th of N consecutive parts of the rows; the N outputs in order "
                 "make the whole table (the header in part 1)");
  AddFormatOptions(*command, options->output, false);
  AddUnitOption(*command, options->output, OutputUnit::Length);
  command->footer(
      "Outer layers take a microstrip (coated under the board's solder mask), layers between "
      "planes a stripline; a target out of reach fills the error column and gives exit code 1.");
  // The lambda copies the shared pointer, which keeps the options alive as long as the
  // Subcommand's `run`.
  return {command, [options](OutputBuffer& out) { return RunStackupTable(*options, out); }};
}

}  // namespace pravelt_cli
