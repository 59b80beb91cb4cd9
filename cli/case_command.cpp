#include "cli/case_command.h"

#include <cstdio>
#include <vector>

#include "cli/roughness_options.h"
#include "cli/usage_error.h"

namespace pravelt_cli {

Column LineTypeColumn() { return Column{"type", "", "Line type", false, ""}; }

int RunCase(const LineCase& lineCase, const DisplayUnits& units, OutputFormat format,
            OutputBuffer& out) {
  LineResults results;
  const LineOutcome outcome = RunLine(lineCase.mode, ToLineInputs(lineCase), results);
  if (!outcome.ok) {
    std::fprintf(stderr, "pravelt: %s\n", outcome.message.c_str());
    return kExitEngineFailure;
  }

  std::vector<Column> columns{LineTypeColumn()};
  std::vector<Cell> cells{Cell::Text(KindOf(lineCase.type).name)};
  for (const Quantity quantity : InputQuantities(lineCase.type, lineCase.mode)) {
    const QuantityValue value = ValueOf(lineCase, quantity);
    const int unit = units.For(lineCase.type, quantity, value);
    columns.push_back(QuantityColumn(quantity, unit, false));
    cells.push_back(Cell::Number(ShownValue(quantity, value, unit)));
  }
  if (!lineCase.roughness.IsSmooth()) {
    const int unit = DefaultRoughnessUnit();
    columns.push_back(RoughnessColumn(unit));
    cells.push_back(Cell::Number(ShownValue(kRoughnessQuantity, lineCase.roughness.rms, unit)));
    columns.push_back(RoughnessModelColumn());
    cells.push_back(Cell::Text(linecalc::RoughnessModelName(lineCase.roughness.model)));
  }
  for (const Quantity quantity : ResultQuantities(lineCase.type, lineCase.mode)) {
    const int unit = units.For(lineCase.type, quantity);
    columns.push_back(QuantityColumn(quantity, unit, true));
    cells.push_back(Cell::Number(ShownValue(quantity, ResultValue(results, quantity), unit)));
  }
  const std::unique_ptr<RowWriter> writer = MakeRowWriter(format, true, out);
  writer->Start(columns);
  writer->Row(cells);
  return kExitSuccess;
}

}  // namespace pravelt_cli
