#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

#include "calculator/lines/roughness.h"
#include "cli/quantity.h"
#include "cli/row_writer.h"

namespace pravelt_cli {

// --roughness and --roughness-model as typed.
struct RoughnessOptions {
  std::string rms;
  std::string model;
  CLI::Option* rmsOption = nullptr;
  CLI::Option* modelOption = nullptr;
};

// Adds --roughness RMS (a length, default unit um) and --roughness-model
// (smooth, hammerstad or groiss).
void AddRoughnessOptions(CLI::App& command, RoughnessOptions& options);

// The roughness is read like a conductor thickness: a length of 0 or more,
// in um when the text names no unit.
inline constexpr Quantity kRoughnessQuantity = Quantity::Thickness;
int DefaultRoughnessUnit();

// The model of a roughness given without one: Hammerstad-Bekkadal.
inline constexpr linecalc::RoughnessModel kDefaultRoughModel = linecalc::RoughnessModel::Hammerstad;

// The RMS roughness in metres that `text` gives (in the length unit `unit`
// when it names none), or nothing when it is not a length of 0 or more.
std::optional<double> ParseRoughnessLength(std::string_view text, int unit);

// Why `text` is not a roughness: "\"1furlong\" is not a length of 0 or more
// (units: ...)".
std::string RoughnessLengthMessage(std::string_view text);

// The output columns of a roughness in the length unit `unit` and of its
// model ("roughness", "roughness_model").
Column RoughnessColumn(int unit);
Column RoughnessModelColumn();

// The conductor roughness the options give: smooth without --roughness,
// Hammerstad-Bekkadal when --roughness names no model. A bad length, an
// unknown model or a model without --roughness is a UsageError.
linecalc::Roughness ReadRoughness(const RoughnessOptions& options);

}  // namespace pravelt_cli
