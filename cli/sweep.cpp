/*
 * Runs one analysis or synthesis per point of a varied quantity and writes a row for each point.
 * RunSweepCommand parses --vary into a SweepRange, settles the mode, reads the fixed quantities
 * into a LineCase and creates the writer. RunSweep then computes the points, possibly on several
 * threads, and writes them with their results and errors. A range is kept in the unit START was
 * typed in and converted to base units when a point is computed.
 */
#include "cli/sweep.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/command_options.h"
#include "cli/line_kind.h"
#include "cli/parallel_points.h"
#include "cli/roughness_options.h"
#include "cli/shard_option.h"
#include "cli/usage_error.h"

namespace pravelt_cli {
namespace {

constexpr std::string_view kRangeMark = "..";
constexpr std::string_view kLogMark = "log";

// Marked noreturn because callers go on to use the value they have just checked, with no other way
// out of the failed branch.
[[noreturn]] void Refuse(const std::string& why) { throw UsageError("--vary: " + why); }

std::size_t ParseCount(std::string_view text) {
  std::size_t count = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), count);
  // from_chars stops at the first character it cannot use, so the end is compared too: "100x"
  // reads 100 but is refused. Empty text, a sign and an overflowing number fail as well.
  if (status != std::errc{} || end != text.data() + text.size() || count < 1 ||
      count > kMaxSweepPoints) {
    Refuse("the point count \"" + Printable(text) + "\" is not a whole number from 1 to " +
           std::to_string(kMaxSweepPoints));
  }
  return count;
}

// Returns the typed number, its unit and the base value together; the caller needs all three to
// bring STOP into START's unit.
QuantityValue ParseEnd(Quantity quantity, std::string_view text, int defaultUnit) {
  const QuantityParse parsed = ParseQuantity(quantity, text, defaultUnit);
  if (!parsed.value) Refuse(parsed.message);
  return *parsed.value;
}

}  // namespace

// Gives the value at an index in START's unit. For 1..5 with 5 points, index 2 is 1 + 4 * 2 / 4 =
// 3; for 1..100 with 3 points and log, index 1 is 1 * 100^(1/2) = 10.
double SweepRange::Point(std::size_t index) const {
  // A single point is START. This also avoids a division by zero below, where `last` would be 0.
  if (index == 0 || count == 1) return start.typed;
  // Returned as given, so rounding cannot move the final point off STOP.
  if (index + 1 == count) return stop;
  const double last = static_cast<double>(count - 1);
  const double step = static_cast<double>(index);
  if (logarithmic) return start.typed * std::pow(stop / start.typed, step / last);
  return start.typed + (stop - start.typed) * step / last;
}

// Splits "freq=1GHz..20GHz:100:log" into the name "freq", the bounds "1GHz..20GHz", the count
// "100" and the log mark. The first problem found is thrown as a UsageError. START may be above
// STOP, in which case the points run downwards.
SweepRange ParseSweepRange(std::string_view text, LineType type) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) Refuse("expected NAME=START..STOP:COUNT[:log]");
  SweepRange range;
  const std::string_view name = text.substr(0, equals);
  const std::optional<Quantity> quantity = FindQuantity(name);
  // Requiring an input member here is what lets RunSweep use the member pointer without a test.
  if (!quantity || !InputMember(*quantity)) {
    Refuse("unknown quantity \"" + Printable(name) + "\"");
  }
  range.quantity = *quantity;
  // A quantity the line type lacks has no unit to read it in.
  const std::optional<std::string> lacking = NotApplicable(type, Mode::Analysis, *quantity);
  // The mode is not known yet, so a quantity is refused here when neither mode takes it.
  // RunSweepCommand repeats the test with the actual mode.
  if (lacking && NotApplicable(type, Mode::Synthesis, *quantity)) Refuse(*lacking);
  // A quantity the line type's model ignores would give the same row again
  // and again.
  if (!Computes(type, *quantity)) {
    Refuse(std::string(Info(*quantity).key) + " is not computed for " +
           std::string(LineTypeNames()[static_cast<std::size_t>(type)]) + ": it has no loss model");
  }

  std::string_view rest = text.substr(equals + 1);
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) Refuse("the point count is missing (START..STOP:COUNT)");
  std::string_view countText = rest.substr(colon + 1);
  const std::size_t secondColon = countText.find(':');
  if (secondColon != std::string_view::npos) {
    // Everything after the second colon must be exactly "log", so "100:" and "100:log:x" are both
    // refused.
    if (countText.substr(secondColon + 1) != kLogMark) {
      Refuse("expected \"log\" after the point count");
    }
    range.logarithmic = true;
    countText = countText.substr(0, secondColon);
  }
  range.count = ParseCount(countText);

  const std::string_view bounds = rest.substr(0, colon);
  const std::size_t mark = bounds.find(kRangeMark);
  if (mark == std::string_view::npos) Refuse("expected START..STOP");
  const int defaultUnit = DefaultUnit(type, range.quantity);
  range.start = ParseEnd(range.quantity, bounds.substr(0, mark), defaultUnit);
  // START's unit is the default for STOP: in "1GHz..20:5" the 20 means 20 GHz.
  const QuantityValue stop =
      ParseEnd(range.quantity, bounds.substr(mark + kRangeMark.size()), range.start.unit);
  // With equal units the typed number is kept, which avoids rounding on the way through base
  // units. Otherwise it is converted: "500MHz..2GHz" gives a stop of 2000, in MHz.
  range.stop = stop.unit == range.start.unit
                   ? stop.typed
                   : ShownValue(range.quantity, stop.base, range.start.unit);
  // Point divides by START and raises the ratio to a fraction, which needs both ends positive.
  // Written as a negation, the test refuses NaN too.
  if (range.logarithmic && !(range.start.typed > 0.0 && range.stop > 0.0)) {
    Refuse("a logarithmic sweep needs a START and STOP above 0");
  }
  return range;
}

int RunSweep(const LineCase& base, const SweepRange& range, const DisplayUnits& units,
             RowWriter& writer, ProgressBar& progress, unsigned jobs,
             const linecalc::Shard& shard) {
  const Quantity varied = range.quantity;
  const std::optional<linecalc::UnitFamily> family = Info(varied).family;
  // Turns a number typed in START's unit into base units. A quantity without a unit family is used
  // as typed, so its factor is 1.
  const double factor = family ? *linecalc::UnitFactor(*family, range.start.unit) : 1.0;
  // The unit the varied column is shown in, which can differ from the one START was typed in.
  const int variedUnit = units.For(base.type, varied, range.start);
  const std::vector<Quantity> resultQuantities = ResultQuantities(base.type, base.mode);

  // The layout is the varied quantity, the results, then the error. The cells below are filled by
  // these positions, with result i at index i + 1.
  std::vector<Column> columns{QuantityColumn(varied, variedUnit, false)};
  std::vector<int> resultUnits;
  for (const Quantity quantity : resultQuantities) {
    resultUnits.push_back(units.For(base.type, quantity));
    columns.push_back(QuantityColumn(quantity, resultUnits.back(), true));
  }
  columns.push_back(Column{"error", "", "Error", true, ""});
  writer.Start(columns);

  const LineInputs baseInputs = ToLineInputs(base);
  double LineInputs::*const member = InputMember(varied);
  // The varied quantity in base units at a point.
  const auto variedValue = [&](std::size_t index) {
    const double typed = range.Point(index);
    return family ? typed * factor : typed;
  };
  // A part keeps the indices of the whole sweep: if it begins at 50, offset 0 computes point 50 of
  // the full range. The outputs of all parts therefore join into the same points as an unsplit
  // run.
  const linecalc::IndexRange part = linecalc::ShardRange(range.count, shard);
  // May run on several threads: it reads shared values and changes nothing but its own copy of the
  // inputs and its own result.
  const auto compute = [&](std::size_t offset) {
    const std::size_t index = part.begin + offset;
    LineInputs inputs = baseInputs;
    inputs.*member = variedValue(index);
    PointResult point;
    point.outcome = RunLine(base.mode, inputs, point.results);
    return point;
  };

  // Reused for every row, so `write` has to assign all cells each time; a skipped one would repeat
  // the previous point's value.
  std::vector<Cell> cells(columns.size());
  std::size_t failures = 0;
  // Changes the cells, the failure count, the writer and the progress bar without a lock, so calls
  // must not overlap, and they must come in offset order for the rows to be in order.
  const auto write = [&](std::size_t offset, const PointResult& point) {
    const std::size_t index = part.begin + offset;
    const LineOutcome& outcome = point.outcome;
    // When the shown unit is the typed one, the point is written directly, without rounding
    // through base units and back.
    cells[0] = Cell::Number(variedUnit == range.start.unit
                                ? range.Point(index)
                                : ShownValue(varied, variedValue(index), variedUnit));
    for (std::size_t column = 0; column < resultQuantities.size(); ++column) {
      const Quantity quantity = resultQuantities[column];
      cells[column + 1] =
          outcome.ok ? ResultCell(base.type, point.results, quantity, resultUnits[column]) : Cell{};
    }
    // A failed point still gets its row, with empty results and the message, and the sweep goes
    // on. The cell is a view into `outcome`, which lives until Row has returned.
    cells.back() = outcome.ok ? Cell{} : Cell::Text(outcome.message);
    if (!outcome.ok) ++failures;
    writer.Row(cells);
    progress.Advance();
  };
  ComputeInOrder(part.end - part.begin, jobs, compute, write);
  if (failures == 0) return kExitSuccess;
  // Goes to stderr to stay apart from the rows; both numbers refer to this part of the sweep, not
  // to the whole range.
  std::fprintf(stderr, "pravelt: %zu of %zu points failed; see the error column\n", failures,
               part.end - part.begin);
  return kExitEngineFailure;
}

namespace {

// The options and arguments of sweep.
struct SweepOptions {
  std::string typeName;
  std::string vary;
  QuantityOptions quantities;
  RoughnessOptions roughness;
  unsigned jobs = MachineJobs();
  std::string shard;
  OutputOptions output;
};

// All options are read and checked before the writer is made, so a refused command line writes no
// header.
int RunSweepCommand(const SweepOptions& options, OutputBuffer& out) {
  const LineType type = LineTypeArgument(options.typeName);
  const SweepRange range = ParseSweepRange(options.vary, type);
  const std::string option = "--" + std::string(Info(range.quantity).key);
  // A fixed value would be silently overwritten at every point, so giving both is refused.
  if (options.quantities.Given(range.quantity)) {
    throw UsageError(option + " and --vary " + std::string(Info(range.quantity).key) +
                     " both give the same quantity");
  }
  // An impedance, whether fixed or varied, is what turns the sweep from analysis into synthesis.
  const bool synthesis = options.quantities.Given(Quantity::Z0) || range.quantity == Quantity::Z0;
  const Mode mode = synthesis ? Mode::Synthesis : Mode::Analysis;
  // Needed after ParseSweepRange, which lets through a quantity that just one of the two modes
  // accepts.
  if (const std::optional<std::string> why = NotApplicable(type, mode, range.quantity)) {
    throw UsageError("--vary: " + *why);
  }
  LineCase base = ReadCase(options.quantities, type, mode);
  base.roughness = ReadRoughness(options.roughness);
  const DisplayUnits units = options.output.Units();
  const linecalc::Shard shard = ReadShardOption(options.shard);
  const std::unique_ptr<RowWriter> writer =
      MakeRowWriter(options.output.Format(OutputFormat::Csv), false, out, shard.part == 1);
  // Computed with the same arguments as in RunSweep, so the bar's total equals the number of times
  // it is advanced.
  const linecalc::IndexRange part = linecalc::ShardRange(range.count, shard);
  ProgressBar progress(part.end - part.begin, StandardErrorIsTerminal());
  return RunSweep(base, range, units, *writer, progress, options.jobs, shard);
}

}  // namespace

Subcommand AddSweepCommand(CLI::App& app) {
  // Held by shared pointer because CLI11 fills the fields, and the callback reads them, after this
  // function has returned.
  auto options = std::make_shared<SweepOptions>();
  CLI::App* command = app.add_subcommand(
      "sweep", "One analysis (with --z0: one synthesis) per point of a range, as CSV");
  AddLineTypeArgument(*command, options->typeName);
  command
      ->add_option("--vary", options->vary,
                   "NAME=START..STOP:COUNT[:log], e.g. freq=1GHz..20GHz:100; NAME is width, gap, "
                   "height, thickness, er, tand, cond, freq, length, z0 or elength")
      ->required();
  AddQuantityOptions(*command, options->quantities, true);
  AddRoughnessOptions(*command, options->roughness);
  AddJobsOption(*command, options->jobs);
  AddShardOption(*command, options->shard,
                 "I/N: only the I-th of N consecutive parts of the points; the N outputs in "
                 "order make the whole sweep's output (the header in part 1)");
  AddOutputOptions(*command, options->output, true);
  command->footer(kQuantityHelp);
  return {command, [options](OutputBuffer& out) { return RunSweepCommand(*options, out); }};
}

}  // namespace pravelt_cli
