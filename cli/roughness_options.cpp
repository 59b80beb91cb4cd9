#include "cli/roughness_options.h"

#include "cli/quantity_text.h"
#include "cli/usage_error.h"

namespace pravelt_cli {
namespace {

// The roughness is read like a conductor thickness: a length of 0 or more.
constexpr Quantity kRoughnessQuantity = Quantity::Thickness;
constexpr std::string_view kDefaultRoughnessUnit = "um";
constexpr zolmer::RoughnessModel kDefaultRoughModel = zolmer::RoughnessModel::Hammerstad;

bool Given(const CLI::Option* option) { return option != nullptr && option->count() > 0; }

}  // namespace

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

zolmer::Roughness ReadRoughness(const RoughnessOptions& options) {
  zolmer::Roughness roughness;
  if (!Given(options.rmsOption)) {
    if (Given(options.modelOption)) throw UsageError("--roughness-model needs --roughness");
    return roughness;
  }
  const QuantityParse parsed = ParseQuantity(kRoughnessQuantity, options.rms,
                                             FindUnit(kRoughnessQuantity, kDefaultRoughnessUnit));
  if (!parsed.value) {
    throw UsageError("--roughness: \"" + Printable(options.rms) +
                     "\" is not a length of 0 or more (units: " +
                     UnitListText(kRoughnessQuantity) + ")");
  }
  roughness.rms = parsed.value->base;
  roughness.model = kDefaultRoughModel;
  if (Given(options.modelOption)) {
    // The option's check has accepted the name already.
    roughness.model = zolmer::RoughnessModelNamed(options.model).value_or(kDefaultRoughModel);
  }
  return roughness;
}

}  // namespace pravelt_cli
