/*
 * Turns rows of cells into CSV, JSON or readable text and appends them to an OutputBuffer.
 * MakeRowWriter picks the writer; the caller then calls Start with the columns before the first
 * Row. JSON and the table of one case look up a saved column by the index of each cell, and the
 * table of many cases looks up a saved width, so rows must keep the column order given to Start.
 * The buffer is held by reference and must outlive the writer.
 */
#include "cli/row_writer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "calculator/core/csv_field.h"
#include "calculator/core/number_format.h"

namespace pravelt_cli {
namespace {

// Integers beyond this are not all doubles.
constexpr double kLargestExactInteger = 9007199254740992.0;  // 2^53

// Readable table layout.
constexpr std::size_t kCaptionWidth = 26;
// A floor, not a limit: longer texts are written in full and push the rest of the line to the
// right.
constexpr std::size_t kValueWidth = 14;

void AppendPadded(OutputBuffer& out, std::string_view text, std::size_t width, bool right) {
  // The comparison comes first because the sizes are unsigned: a 30-byte text in a width of 26
  // would otherwise wrap to a huge padding. Widths count bytes, so "50.1" in a width of 14 gets 10
  // blanks.
  const std::size_t padding = text.size() < width ? width - text.size() : 0;
  if (right) out.Append(std::string(padding, ' '));
  out.Append(text);
  if (!right) out.Append(std::string(padding, ' '));
}

std::string TableText(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::Number: return linecalc::FormatNumber(cell.number);
    case Cell::Kind::Text: return std::string(cell.text);
    case Cell::Kind::NotComputed: return "not computed";
    // An empty cell leaves the switch and becomes the empty text returned below.
    case Cell::Kind::Empty: break;
  }
  return {};
}

// Keeps no columns after the header: a row is written from its cells alone, by position.
class CsvWriter : public RowWriter {
 public:
  CsvWriter(OutputBuffer& out, bool header) : out_(out), header_(header) {}

  void Start(std::span<const Column> columns) override {
    if (!header_) return;
    for (std::size_t index = 0; index < columns.size(); ++index) {
      if (index > 0) out_.Append(',');
      AppendText(HeaderText(columns[index]));
    }
    out_.Append('\n');
  }

  void Row(std::span<const Cell> cells) override {
    for (std::size_t index = 0; index < cells.size(); ++index) {
      if (index > 0) out_.Append(',');
      const Cell& cell = cells[index];
      // Empty and NotComputed match neither test, so nothing is written between the commas and the
      // row keeps its number of fields.
      if (cell.kind == Cell::Kind::Number) out_.AppendNumber(cell.number);
      if (cell.kind == Cell::Kind::Text) AppendText(cell.text);
    }
    out_.Append('\n');
  }

 private:
  void AppendText(std::string_view text) { out_.Append(linecalc::CsvField(text)); }

  OutputBuffer& out_;
  bool header_;
};

// Writes one object per row, keyed by the columns saved in Start.
class JsonWriter : public RowWriter {
 public:
  explicit JsonWriter(OutputBuffer& out) : out_(out) {}

  void Start(std::span<const Column> columns) override {
    // Copied because the span does not own the columns: RunStackupTable passes a temporary vector
    // that is gone once Start returns.
    columns_.assign(columns.begin(), columns.end());
  }

  void Row(std::span<const Cell> cells) override {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    nlohmann::ordered_json units = nlohmann::ordered_json::object();
    for (std::size_t index = 0; index < cells.size(); ++index) {
      const Cell& cell = cells[index];
      const Column& column = columns_[index];
      // The key is left out altogether, unlike a result that is not computed, which is present as
      // null. Rows of one run can therefore have different keys.
      if (cell.kind == Cell::Kind::Empty) continue;
      if (cell.kind == Cell::Kind::NotComputed) {
        object[column.key] = nullptr;
      } else if (cell.kind == Cell::Kind::Number) {
        // The bound also protects the cast, which is undefined for values an int64 cannot hold.
        // NaN fails the comparison and goes to the other branch. A whole 100 in an integer column
        // is written as 100, not 100.0.
        if (column.integer && std::abs(cell.number) <= kLargestExactInteger) {
          object[column.key] = static_cast<std::int64_t>(cell.number);
        } else {
          object[column.key] = cell.number;  // NaN and infinities become null
        }
        // Reached for numbers alone, so a null or a text adds no entry to "units".
        if (!column.unit.empty()) units[column.key] = column.unit;
      } else {
        object[column.key] = std::string(cell.text);
      }
    }
    // Added last, and ordered_json keeps insertion order, so "units" follows the values in the
    // line.
    if (!units.empty()) object["units"] = std::move(units);
    // Texts from a batch file may hold bytes that are not UTF-8: they are
    // replaced rather than refused.
    out_.Append(object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    // The dump with indent -1 contains no line breaks, so this one ends the object's line.
    out_.Append('\n');
  }

 private:
  OutputBuffer& out_;
  std::vector<Column> columns_;
};

// One case: one line per column, the results after a blank line.
class CaseTableWriter : public RowWriter {
 public:
  explicit CaseTableWriter(OutputBuffer& out) : out_(out) {}

  void Start(std::span<const Column> columns) override {
    columns_.assign(columns.begin(), columns.end());
  }

  void Row(std::span<const Cell> cells) override {
    bool inResults = false;
    for (std::size_t index = 0; index < cells.size(); ++index) {
      const Column& column = columns_[index];
      // Skipped before the blank line is considered, so a case whose results are all empty gets no
      // separating line.
      if (cells[index].kind == Cell::Kind::Empty) continue;
      // inResults follows the previous written column, so the blank line appears where inputs
      // change to results. Results need to be adjacent in the column order for a single gap.
      if (column.result && !inResults) out_.Append('\n');
      inResults = column.result;
      AppendPadded(out_, column.caption, kCaptionWidth, false);
      AppendPadded(out_, TableText(cells[index]), kValueWidth, true);
      const std::string& unit = column.unit.empty() ? column.tableUnit : column.unit;
      // The words "not computed" stand without a unit.
      if (!unit.empty() && cells[index].kind != Cell::Kind::NotComputed) {
        out_.Append(' ');
        out_.Append(unit);
      }
      out_.Append('\n');
    }
  }

 private:
  OutputBuffer& out_;
  std::vector<Column> columns_;
};

// Many cases: a header line and one line per case, every column right
// aligned but the last, and no blanks at the ends of the lines.
class GridTableWriter : public RowWriter {
 public:
  GridTableWriter(OutputBuffer& out, bool header) : out_(out), header_(header) {}

  void Start(std::span<const Column> columns) override {
    widths_.clear();
    std::vector<std::string> headers;
    for (const Column& column : columns) {
      headers.push_back(HeaderText(column));
      // The widest of three: for the line types of stackup-table that is max(14, 4, 22) = 22, from
      // the minimum, the header "kind" and the column's tableWidth.
      widths_.push_back(std::max({kValueWidth, headers.back().size(), column.tableWidth}));
    }
    if (header_) WriteLine(headers);
  }

  void Row(std::span<const Cell> cells) override {
    std::vector<std::string> texts;
    for (const Cell& cell : cells) texts.push_back(TableText(cell));
    WriteLine(texts);
  }

 private:
  void WriteLine(const std::vector<std::string>& texts) {
    std::string line;
    for (std::size_t index = 0; index < texts.size(); ++index) {
      if (index > 0) line += "  ";
      const bool last = index + 1 == texts.size();
      // The last text is not padded, so a long error message starts right after the two separating
      // blanks.
      if (!last && texts[index].size() < widths_[index]) {
        line.append(widths_[index] - texts[index].size(), ' ');
      }
      line += texts[index];
    }
    // An empty last cell would leave the separator at the end. If the line is all blanks,
    // find_last_not_of returns npos, and npos + 1 wraps to 0, which erases everything.
    line.erase(line.find_last_not_of(' ') + 1);
    out_.Append(line);
    out_.Append('\n');
  }

  OutputBuffer& out_;
  bool header_;
  // One width per column, set by Start; WriteLine reads it by the index of the text.
  std::vector<std::size_t> widths_;
};

}  // namespace

// Also sets the least column width in the table of many cases, which measures this text.
std::string HeaderText(const Column& column) {
  return column.unit.empty() ? column.key : column.key + "[" + column.unit + "]";
}

// `oneCase` matters for the table format alone, and `header` has no effect on JSON or on the table
// of one case.
std::unique_ptr<RowWriter> MakeRowWriter(OutputFormat format, bool oneCase, OutputBuffer& out,
                                         bool header) {
  switch (format) {
    case OutputFormat::Csv: return std::make_unique<CsvWriter>(out, header);
    case OutputFormat::Json: return std::make_unique<JsonWriter>(out);
    case OutputFormat::Table: break;
  }
  if (oneCase) return std::make_unique<CaseTableWriter>(out);
  return std::make_unique<GridTableWriter>(out, header);
}

}  // namespace pravelt_cli
