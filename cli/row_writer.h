#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "cli/output_buffer.h"

namespace pravelt_cli {

enum class OutputFormat { Table, Csv, Json };

// One column of the output: its key (CSV header and JSON key), its unit (""
// for none), its caption in the readable table, and whether it holds a
// result (the readable table of one case sets the results apart). A unit
// outside the unit lists (the impedance's "Ohm") is shown in the readable
// table alone.
struct Column {
  std::string key;
  std::string unit;
  std::string caption;
  bool result = false;
  std::string tableUnit;
  bool integer = false;  // JSON writes a whole number without a fraction
  // The least width of the column in the table of many cases, for texts
  // longer than the header (a line type's name).
  std::size_t tableWidth = 0;
};

// One cell of a row: nothing, a number in the column's unit, a text, or a
// result the line's model does not compute (the table says so, JSON writes
// null and CSV leaves the cell empty).
struct Cell {
  enum class Kind { Empty, Number, Text, NotComputed };
  Kind kind = Kind::Empty;
  double number = 0.0;
  std::string_view text;

  static Cell Number(double value) { return {Kind::Number, value, {}}; }
  static Cell Text(std::string_view value) { return {Kind::Text, 0.0, value}; }
  static Cell NotComputed() { return {Kind::NotComputed, 0.0, {}}; }
};

// Writes rows of cells in one output format.
class RowWriter {
 public:
  virtual ~RowWriter() = default;
  virtual void Start(std::span<const Column> columns) = 0;
  // `cells` has one cell per column.
  virtual void Row(std::span<const Cell> cells) = 0;
};

// CSV: a header row ("freq[GHz]", "z0", ...) and one row per case; JSON:
// one object per case and line, with a "units" object naming the unit of
// every key that has one; table: for one case a list of captions, values
// and units, for many cases aligned columns. Without `header` the CSV and
// the table of many cases leave out their header line (the later parts of a
// run split with --shard), keeping the columns' widths.
std::unique_ptr<RowWriter> MakeRowWriter(OutputFormat format, bool oneCase, OutputBuffer& out,
                                         bool header = true);

// The CSV header text of a column: "key[unit]", or "key" without a unit.
std::string HeaderText(const Column& column);

}  // namespace pravelt_cli
