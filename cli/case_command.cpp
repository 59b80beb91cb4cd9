#include "cli/case_command.h"

#include <memory>
#include <vector>

#include "cli/command_options.h"
#include "cli/roughness_options.h"
#include "cli/usage_error.h"

namespace pravelt_cli {
namespace {

// The options and arguments of analyze and synthesize.
struct CaseOptions {
  std::string typeName;
  QuantityOptions quantities;
  RoughnessOptions roughness;
  OutputOptions output;
};

int RunCaseCommand(const CaseOptions& options, Mode mode, OutputBuffer& out) {
  LineCase lineCase = ReadCase(options.quantities, LineTypeArgument(options.typeName), mode);
  lineCase.roughness = ReadRoughness(options.roughness);
  return RunCase(lineCase, options.output.Units(), options.output.Format(OutputFormat::Table), out);
}

// Adds analyze or synthesize: a synthesis also takes the target's options,
// --z0 required.
Subcommand AddCaseCommand(CLI::App& app, const char* name, const char* description, Mode mode) {
  const bool synthesis = mode == Mode::Synthesis;
  CLI::App* command = app.add_subcommand(name, description);
  auto options = std::make_shared<CaseOptions>();
  AddLineTypeArgument(*command, options->typeName);
  AddQuantityOptions(*command, options->quantities, synthesis);
  if (synthesis) options->quantities.options[IndexOf(Quantity::Z0)]->required();
  AddRoughnessOptions(*command, options->roughness);
  AddOutputOptions(*command, options->output, false);
  command->footer(kQuantityHelp);
  return {command,
          [options, mode](OutputBuffer& out) { return RunCaseCommand(*options, mode, out); }};
}

}  // namespace

Subcommand AddAnalyzeCommand(CLI::App& app) {
  return AddCaseCommand(app, "analyze",
                        "Impedance, effective dielectric constant, loss, propagation constant and "
                        "electrical length of a line",
                        Mode::Analysis);
}

Subcommand AddSynthesizeCommand(CLI::App& app) {
  return AddCaseCommand(app, "synthesize",
                        "The width (microstrip, stripline) or gap (cpw, gcpw, slotline) and the "
                        "physical length for a target impedance and electrical length",
                        Mode::Synthesis);
}

Column LineTypeColumn() { return Column{"type", "", "Line type", false, ""}; }

int RunCase(const LineCase& lineCase, const DisplayUnits& units, OutputFormat format,
            OutputBuffer& out) {
  LineResults results;
  const LineOutcome outcome = RunLine(lineCase.mode, ToLineInputs(lineCase), results);
  if (!outcome.ok) return ReportError(outcome.message.c_str(), kExitEngineFailure);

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
    cells.push_back(ResultCell(lineCase.type, results, quantity, unit));
  }
  const std::unique_ptr<RowWriter> writer = MakeRowWriter(format, true, out);
  writer->Start(columns);
  writer->Row(cells);
  return kExitSuccess;
}

}  // namespace pravelt_cli
