#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "cli/case_command.h"
#include "cli/command_options.h"
#include "cli/parallel_points.h"
#include "cli/roughness_options.h"
#include "cli/shard_option.h"
#include "cli/usage_error.h"

namespace pravelt_cli {
namespace {

// The quantity columns of the output, in this order, whatever the input
// holds.
constexpr std::array kOutputQuantities{
    Quantity::Width, Quantity::Gap,  Quantity::Height,  Quantity::Thickness,
    Quantity::Freq,  Quantity::Cond, Quantity::Length,  Quantity::Tand,
    Quantity::Er,    Quantity::Z0,   Quantity::ELength, Quantity::Eeff,
    Quantity::Loss,  Quantity::Beta, Quantity::Fc,      Quantity::LambdaS};

constexpr std::string_view kRoughnessKey = "roughness";
constexpr std::string_view kRoughnessModelKey = "roughness_model";

std::string_view TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsBlank(const CsvRecord& record) {
  return std::all_of(record.begin(), record.end(),
                     [](const std::string& cell) { return TrimSpaces(cell).empty(); });
}

// The first-start unit of a quantity, taken from the first line type that
// has the quantity.
int FirstStartUnit(Quantity quantity) {
  for (int page = 0; page < linecalc::kLineTypeCount; ++page) {
    const int unit = DefaultUnit(static_cast<LineType>(page), quantity);
    if (unit != linecalc::kNoUnitSelected) return unit;
  }
  return linecalc::kNoUnitSelected;
}

BatchColumn ReadHeaderCell(std::string_view cell) {
  const std::string_view text = TrimSpaces(cell);
  if (text == "type") return {BatchColumn::Kind::Type};
  if (text == "name") return {BatchColumn::Kind::Name};
  if (text == kRoughnessModelKey) return {BatchColumn::Kind::RoughnessModel};
  std::string_view key = text;
  std::string_view unitText;
  const std::size_t bracket = text.find('[');
  if (bracket != std::string_view::npos) {
    if (text.back() != ']') {
      throw UsageError("batch header: expected NAME[UNIT], found \"" + Printable(text) + "\"");
    }
    key = text.substr(0, bracket);
    unitText = text.substr(bracket + 1, text.size() - bracket - 2);
  }
  if (key == kRoughnessKey) {
    BatchColumn column{BatchColumn::Kind::Roughness, kRoughnessQuantity, linecalc::kNoUnitSelected};
    if (bracket != std::string_view::npos) {
      column.unit = FindUnit(kRoughnessQuantity, unitText);
      if (column.unit == linecalc::kNoUnitSelected) {
        throw UsageError("batch header: unknown unit \"" + Printable(unitText) +
                         "\" for roughness (units: " + UnitListText(kRoughnessQuantity) + ")");
      }
    }
    return column;
  }
  const std::optional<Quantity> quantity = FindQuantity(key);
  if (!quantity || !InputMember(*quantity)) {
    throw UsageError("batch header: unknown column \"" + Printable(text) +
                     "\" (columns: type, name, width, gap, height, thickness, er, tand, cond, "
                     "freq, length, z0, elength, roughness, roughness_model)");
  }
  BatchColumn column{BatchColumn::Kind::Quantity, *quantity, linecalc::kNoUnitSelected};
  if (bracket != std::string_view::npos) {
    column.unit = FindUnit(*quantity, unitText);
    if (column.unit == linecalc::kNoUnitSelected) {
      throw UsageError(
          "batch header: unknown unit \"" + Printable(unitText) + "\" for " + std::string(key) +
          (Info(*quantity).units.empty() ? " (it takes no unit)"
                                         : " (units: " + UnitListText(*quantity) + ")"));
    }
  }
  return column;
}

bool SameColumn(const BatchColumn& a, const BatchColumn& b) {
  return a.kind == b.kind && (a.kind != BatchColumn::Kind::Quantity || a.quantity == b.quantity);
}

// One row read into a case, or the message that refuses it.
struct BatchCase {
  std::optional<LineCase> lineCase;
  std::string message;
  std::string_view name;
  std::string_view typeText;
};

// Reads the roughness cells of a row into `roughness` (smooth when the
// roughness cell is missing or empty); returns why they cannot be read.
std::optional<std::string> ReadRoughnessCells(std::span<const BatchColumn> columns,
                                              const CsvRecord& row,
                                              linecalc::Roughness& roughness) {
  std::string_view rmsText, modelText;
  int unit = DefaultRoughnessUnit();
  for (std::size_t index = 0; index < row.size(); ++index) {
    if (columns[index].kind == BatchColumn::Kind::Roughness) {
      rmsText = TrimSpaces(row[index]);
      if (columns[index].unit != linecalc::kNoUnitSelected) unit = columns[index].unit;
    }
    if (columns[index].kind == BatchColumn::Kind::RoughnessModel) {
      modelText = TrimSpaces(row[index]);
    }
  }
  if (rmsText.empty()) {
    if (!modelText.empty()) return "a roughness model needs a roughness";
    return std::nullopt;
  }
  const std::optional<double> rms = ParseRoughnessLength(rmsText, unit);
  if (!rms) return "roughness: " + RoughnessLengthMessage(rmsText);
  roughness.rms = *rms;
  roughness.model = kDefaultRoughModel;
  if (!modelText.empty()) {
    const std::optional<linecalc::RoughnessModel> model = linecalc::RoughnessModelNamed(modelText);
    if (!model) {
      return "unknown roughness model \"" + Printable(modelText) +
             "\" (smooth, hammerstad, groiss)";
    }
    roughness.model = *model;
  }
  return std::nullopt;
}

bool HasColumn(std::span<const BatchColumn> columns, BatchColumn::Kind kind) {
  return std::any_of(columns.begin(), columns.end(),
                     [kind](const BatchColumn& c) { return c.kind == kind; });
}

BatchCase ReadRow(std::span<const BatchColumn> columns, const CsvRecord& row) {
  BatchCase batchCase;
  for (std::size_t index = 0; index < columns.size() && index < row.size(); ++index) {
    if (columns[index].kind == BatchColumn::Kind::Name) batchCase.name = row[index];
    if (columns[index].kind == BatchColumn::Kind::Type) batchCase.typeText = TrimSpaces(row[index]);
  }
  if (row.size() > columns.size()) {
    batchCase.message = "the row has " + std::to_string(row.size()) + " cells, the header " +
                        std::to_string(columns.size());
    return batchCase;
  }
  const std::optional<LineType> type = FindLineType(batchCase.typeText);
  if (!type) {
    batchCase.message = "unknown line type \"" + Printable(batchCase.typeText) + "\"";
    return batchCase;
  }
  LineCase lineCase;
  lineCase.type = *type;
  if (const std::optional<std::string> why = ReadRoughnessCells(columns, row, lineCase.roughness)) {
    batchCase.message = *why;
    return batchCase;
  }
  for (std::size_t index = 0; index < row.size(); ++index) {
    const BatchColumn& column = columns[index];
    const std::string_view text = TrimSpaces(row[index]);
    if (column.kind != BatchColumn::Kind::Quantity || text.empty()) continue;
    const int unit = column.unit != linecalc::kNoUnitSelected ? column.unit
                                                              : DefaultUnit(*type, column.quantity);
    const QuantityParse parsed = ParseQuantity(column.quantity, text, unit);
    if (!parsed.value) {
      batchCase.message = parsed.message;
      return batchCase;
    }
    lineCase.Given(column.quantity) = parsed.value;
  }
  lineCase.mode = lineCase.Given(Quantity::Z0) ? Mode::Synthesis : Mode::Analysis;
  for (std::size_t index = 0; index < kQuantityCount; ++index) {
    const auto quantity = static_cast<Quantity>(index);
    if (!lineCase.Given(quantity)) continue;
    if (const std::optional<std::string> why = NotApplicable(*type, lineCase.mode, quantity)) {
      batchCase.message = *why;
      return batchCase;
    }
  }
  batchCase.lineCase = lineCase;
  return batchCase;
}

bool Contains(const std::vector<Quantity>& quantities, Quantity quantity) {
  return std::find(quantities.begin(), quantities.end(), quantity) != quantities.end();
}

// How the output shows what the header asked for.
struct BatchLayout {
  bool hasName = false;
  // A file that names the roughness gets it back, before the error column.
  bool hasRoughness = false;
  int roughnessUnit = DefaultRoughnessUnit();
  // Each quantity in its header unit, else the chosen output unit.
  std::array<int, kQuantityCount> shownUnits{};
};

BatchLayout LayoutOf(std::span<const BatchColumn> inputColumns, const DisplayUnits& units) {
  BatchLayout layout;
  layout.hasName = HasColumn(inputColumns, BatchColumn::Kind::Name);
  layout.hasRoughness = HasColumn(inputColumns, BatchColumn::Kind::Roughness) ||
                        HasColumn(inputColumns, BatchColumn::Kind::RoughnessModel);
  for (const Quantity quantity : kOutputQuantities) {
    layout.shownUnits[IndexOf(quantity)] =
        units.chosen[IndexOf(quantity)].value_or(FirstStartUnit(quantity));
  }
  for (const BatchColumn& column : inputColumns) {
    if (column.unit == linecalc::kNoUnitSelected) continue;
    if (column.kind == BatchColumn::Kind::Roughness) layout.roughnessUnit = column.unit;
    if (column.kind == BatchColumn::Kind::Quantity) {
      layout.shownUnits[IndexOf(column.quantity)] = column.unit;
    }
  }
  return layout;
}

std::vector<Column> OutputColumns(const BatchLayout& layout) {
  std::vector<Column> columns;
  if (layout.hasName) columns.push_back(Column{"name", "", "Name", false, ""});
  columns.push_back(LineTypeColumn());
  for (const Quantity quantity : kOutputQuantities) {
    columns.push_back(QuantityColumn(quantity, layout.shownUnits[IndexOf(quantity)], false));
  }
  if (layout.hasRoughness) {
    columns.push_back(RoughnessColumn(layout.roughnessUnit));
    columns.push_back(RoughnessModelColumn());
  }
  columns.push_back(Column{"error", "", "Error", true, ""});
  return columns;
}

// The engine's part of a case, the only part that runs in the workers.
PointResult ComputeCase(const BatchCase& batchCase) {
  PointResult point;
  point.outcome = {false, batchCase.message};
  if (batchCase.lineCase) {
    point.outcome =
        RunLine(batchCase.lineCase->mode, ToLineInputs(*batchCase.lineCase), point.results);
  }
  return point;
}

// The output row of a case: its inputs, its results when it was computed,
// and the error column.
void FillRow(std::vector<Cell>& cells, const BatchLayout& layout, const BatchCase& batchCase,
             const PointResult& point) {
  const LineOutcome& outcome = point.outcome;
  cells.clear();
  if (layout.hasName) cells.push_back(Cell::Text(batchCase.name));
  cells.push_back(
      Cell::Text(batchCase.lineCase ? KindOf(batchCase.lineCase->type).name : batchCase.typeText));
  std::vector<Quantity> inputs, outputs;
  if (batchCase.lineCase) {
    inputs = InputQuantities(batchCase.lineCase->type, batchCase.lineCase->mode);
    outputs = ResultQuantities(batchCase.lineCase->type, batchCase.lineCase->mode);
  }
  for (const Quantity quantity : kOutputQuantities) {
    const int unit = layout.shownUnits[IndexOf(quantity)];
    if (Contains(inputs, quantity)) {
      cells.push_back(
          Cell::Number(ShownValue(quantity, ValueOf(*batchCase.lineCase, quantity), unit)));
    } else if (outcome.ok && Contains(outputs, quantity)) {
      cells.push_back(ResultCell(batchCase.lineCase->type, point.results, quantity, unit));
    } else {
      cells.push_back(Cell{});
    }
  }
  if (layout.hasRoughness) {
    const bool rough = batchCase.lineCase && !batchCase.lineCase->roughness.IsSmooth();
    const linecalc::Roughness roughness =
        rough ? batchCase.lineCase->roughness : linecalc::Roughness{};
    cells.push_back(
        rough ? Cell::Number(ShownValue(kRoughnessQuantity, roughness.rms, layout.roughnessUnit))
              : Cell{});
    cells.push_back(rough ? Cell::Text(linecalc::RoughnessModelName(roughness.model)) : Cell{});
  }
  cells.push_back(outcome.ok ? Cell{} : Cell::Text(outcome.message));
}

}  // namespace

std::vector<BatchColumn> ReadBatchHeader(const CsvRecord& header) {
  std::vector<BatchColumn> columns;
  for (const std::string& cell : header) {
    const BatchColumn column = ReadHeaderCell(cell);
    for (const BatchColumn& earlier : columns) {
      if (SameColumn(earlier, column)) {
        throw UsageError("batch header: the column \"" + Printable(TrimSpaces(cell)) +
                         "\" appears twice");
      }
    }
    columns.push_back(column);
  }
  const bool hasType = std::any_of(columns.begin(), columns.end(), [](const BatchColumn& c) {
    return c.kind == BatchColumn::Kind::Type;
  });
  if (!hasType) throw UsageError("batch header: a \"type\" column is needed");
  return columns;
}

std::size_t CountBatchCases(std::span<const CsvRecord> rows) {
  return static_cast<std::size_t>(
      std::count_if(rows.begin(), rows.end(), [](const CsvRecord& row) { return !IsBlank(row); }));
}

int RunBatch(std::span<const CsvRecord> records, const DisplayUnits& units, RowWriter& writer,
             ProgressBar& progress, unsigned jobs, const linecalc::Shard& shard) {
  if (records.empty()) throw UsageError("batch: the input is empty; it needs a header row");
  const std::vector<BatchColumn> inputColumns = ReadBatchHeader(records.front());
  const BatchLayout layout = LayoutOf(inputColumns, units);
  writer.Start(OutputColumns(layout));

  // The rows are read here; only the engine's part runs in the workers.
  std::vector<BatchCase> batchCases;
  for (const CsvRecord& row : records.subspan(1)) {
    if (!IsBlank(row)) batchCases.push_back(ReadRow(inputColumns, row));
  }
  const linecalc::IndexRange part = linecalc::ShardRange(batchCases.size(), shard);
  const std::size_t cases = part.end - part.begin;
  std::size_t failures = 0;
  std::vector<Cell> cells;
  const auto compute = [&](std::size_t offset) {
    return ComputeCase(batchCases[part.begin + offset]);
  };
  const auto write = [&](std::size_t offset, const PointResult& point) {
    FillRow(cells, layout, batchCases[part.begin + offset], point);
    if (!point.outcome.ok) ++failures;
    writer.Row(cells);
    progress.Advance();
  };
  ComputeInOrder(cases, jobs, compute, write);
  if (failures == 0) return kExitSuccess;
  std::fprintf(stderr, "pravelt: %zu of %zu rows failed; see the error column\n", failures, cases);
  return kExitEngineFailure;
}

namespace {

constexpr const char* kStandardInput = "-";

// The options and arguments of batch.
struct BatchOptions {
  std::string file = kStandardInput;
  unsigned jobs = MachineJobs();
  std::string shard;
  OutputOptions output;
};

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

int RunBatchCommand(const BatchOptions& options, OutputBuffer& out) {
  const DisplayUnits units = options.output.Units();
  const std::vector<CsvRecord> records = ReadCsv(ReadBatchInput(options.file));
  const linecalc::Shard shard = ReadShardOption(options.shard);
  const std::unique_ptr<RowWriter> writer =
      MakeRowWriter(options.output.Format(OutputFormat::Csv), false, out, shard.part == 1);
  const std::size_t cases = records.empty() ? 0 : CountBatchCases(std::span(records).subspan(1));
  const linecalc::IndexRange part = linecalc::ShardRange(cases, shard);
  ProgressBar progress(part.end - part.begin, StandardErrorIsTerminal());
  return RunBatch(records, units, *writer, progress, options.jobs, shard);
}

}  // namespace

Subcommand AddBatchCommand(CLI::App& app) {
  auto options = std::make_shared<BatchOptions>();
  CLI::App* command = app.add_subcommand(
      "batch",
      "One case per CSV row: a header row names the columns (type, name, width[mil], "
      "height, er, freq[GHz], z0, ...); a row with z0 is synthesized");
  command->add_option("FILE", options->file, "CSV file; - or nothing reads standard input");
  AddJobsOption(*command, options->jobs);
  AddShardOption(*command, options->shard,
                 "I/N: only the I-th of N consecutive parts of the cases; the N outputs in order "
                 "make the whole batch's output (the header in part 1)");
  AddOutputOptions(*command, options->output, true);
  // The program's footer, which a subcommand inherits, is about quantity
  // options; a batch takes its quantities from the file.
  command->footer("");
  return {command, [options](OutputBuffer& out) { return RunBatchCommand(*options, out); }};
}

}  // namespace pravelt_cli
