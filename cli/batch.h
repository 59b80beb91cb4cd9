#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/boards/shard.h"

#include "cli/csv_reader.h"
#include "cli/display.h"
#include "cli/progress_bar.h"
#include "cli/row_writer.h"
#include "cli/subcommand.h"

namespace pravelt_cli {

// One column of a batch file as its header names it: "type" (the line
// type), "name" (any text, copied to the output), an input quantity with
// an optional unit in brackets ("width[mil]"), the unit of the cells that
// name none, or the conductor's "roughness" (a length, with an optional
// unit) and "roughness_model" (smooth, hammerstad or groiss).
struct BatchColumn {
  enum class Kind { Type, Name, Quantity, Roughness, RoughnessModel };
  Kind kind = Kind::Quantity;
  Quantity quantity = Quantity::Width;
  int unit = linecalc::kNoUnitSelected;  // from the header, or -1
};

// Reads the header row; an unknown or repeated column, an unknown unit or a
// missing type column is a UsageError.
std::vector<BatchColumn> ReadBatchHeader(const CsvRecord& header);

// The number of cases in the records after the header (blank rows are not
// cases).
std::size_t CountBatchCases(std::span<const CsvRecord> rows);

// Runs one case per row after the header and writes one row per case: the
// name (when the file has a name column), the line type, every quantity
// used or found, the results and an error column. A row that cannot be read
// or that the engine refuses carries the message in the error column and
// the batch goes on. Returns kExitEngineFailure when any row failed. With
// more than one job the rows are computed in that many worker processes (see
// ComputeInOrder); the output is the same, row for row. A shard runs only
// its part of the cases (see linecalc::ShardRange).
int RunBatch(std::span<const CsvRecord> records, const DisplayUnits& units, RowWriter& writer,
             ProgressBar& progress, unsigned jobs = 1, const linecalc::Shard& shard = {});

// Adds `batch`: the CSV FILE (standard input when it is - or left out),
// --jobs and the output options; CSV by default.
Subcommand AddBatchCommand(CLI::App& app);

}  // namespace pravelt_cli
