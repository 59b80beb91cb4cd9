#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "calculator/roughness.h"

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

// The conductor roughness the options give: smooth without --roughness,
// Hammerstad-Bekkadal when --roughness names no model. A bad length, an
// unknown model or a model without --roughness is a UsageError.
zolmer::Roughness ReadRoughness(const RoughnessOptions& options);

}  // namespace pravelt_cli
