#pragma once

#include <optional>
#include <string_view>

#include "fields/solver.h"

namespace pravelt_cli {

// Why a slot line has no field solution.
inline constexpr const char* kSlotLineRefusal =
    "A slot line has no quasi-static (TEM) solution: its field has a component along the line, "
    "so the field solver cannot compute it; pravelt analyze slotline gives the closed-form model";

// The solver accuracy named "fast", "normal" or "fine", or nothing.
inline std::optional<fields::Accuracy> AccuracyNamed(std::string_view name) {
  if (name == "fast") return fields::Accuracy::Fast;
  if (name == "normal") return fields::Accuracy::Normal;
  if (name == "fine") return fields::Accuracy::Fine;
  return std::nullopt;
}

}  // namespace pravelt_cli
