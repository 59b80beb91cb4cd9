/*
 * Defines the roughness options, turns their texts into a roughness in metres with a model, and
 * describes the matching output columns. AddRoughnessOptions must run before the command line is
 * parsed and ReadRoughness after it. CLI11 writes into the RoughnessOptions object by reference,
 * so that object must stay alive and in place throughout.
 */
#include "cli/roughness_options.h"

#include "cli/quantity_text.h"
#include "cli/usage_error.h"

namespace pravelt_cli {
namespace {

constexpr std::string_view kDefaultRoughnessUnit = "um";

// A null option, one that was never added to the command, counts as not given.
bool Given(const CLI::Option* option) { return option != nullptr && option->count() > 0; }

}  // namespace

int DefaultRoughnessUnit() { return FindUnit(kRoughnessQuantity, kDefaultRoughnessUnit); }

std::optional<double> ParseRoughnessLength(std::string_view text, int unit) {
  // The parser's own message is dropped because it would speak of "Thickness"; callers use
  // RoughnessLengthMessage instead. With um as the unit, "0.5" gives 0.0000005 m.
  const QuantityParse parsed = ParseQuantity(kRoughnessQuantity, text, unit);
  if (!parsed.value) return std::nullopt;
  return parsed.value->base;
}

std::string RoughnessLengthMessage(std::string_view text) {
  return "\"" + Printable(text) +
         "\" is not a length of 0 or more (units: " + UnitListText(kRoughnessQuantity) + ")";
}

Column RoughnessColumn(int unit) {
  return Column{"roughness", std::string(UnitText(kRoughnessQuantity, unit)), "Roughness (RMS)",
                false, ""};
}

Column RoughnessModelColumn() {
  return Column{"roughness_model", "", "Roughness model", false, ""};
}

void AddRoughnessOptions(CLI::App& command, RoughnessOptions& options) {
  options.rmsOption = command.add_option(
      "--roughness", options.rms,
      "RMS roughness of the conductor surface (default unit um); scales the conductor loss");
  options.modelOption =
      command
          .add_option("--roughness-model", options.model,
                      "hammerstad (Hammerstad-Bekkadal, the default), groiss or smooth")
          ->check(CLI::IsMember({"smooth", "hammerstad", "groiss"}, CLI::ignore_case));
}

linecalc::Roughness ReadRoughness(const RoughnessOptions& options) {
  linecalc::Roughness roughness;
  if (!Given(options.rmsOption)) {
    // A model alone would have no effect without a length, so it is refused rather than ignored.
    if (Given(options.modelOption)) throw UsageError("--roughness-model needs --roughness");
    return roughness;
  }
  const std::optional<double> rms = ParseRoughnessLength(options.rms, DefaultRoughnessUnit());
  if (!rms) throw UsageError("--roughness: " + RoughnessLengthMessage(options.rms));
  roughness.rms = *rms;
  roughness.model = kDefaultRoughModel;
  if (Given(options.modelOption)) {
    // The option's check has accepted the name already.
    roughness.model = linecalc::RoughnessModelNamed(options.model).value_or(kDefaultRoughModel);
  }
  return roughness;
}

}  // namespace pravelt_cli
