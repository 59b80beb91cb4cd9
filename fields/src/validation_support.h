#pragma once

#include <cmath>
#include <string>

#include "fields/cross_section.h"

// The pieces every check of a cross-section uses: each refusal names the
// item (1-based, in the order of the description) and the problem.
namespace fields::detail {

[[noreturn]] inline void Refuse(const std::string& text) { throw GeometryError(text); }

inline std::string Item(const char* kind, std::size_t index) {
  return std::string(kind) + " " + std::to_string(index + 1);
}

inline void RequireFinite(double value, const std::string& item, const char* quantity) {
  if (!std::isfinite(value)) Refuse(item + ": " + quantity + " is not a finite number");
}

inline void CheckMaterial(double er, double tand, const std::string& item) {
  RequireFinite(er, item, "er");
  RequireFinite(tand, item, "loss tangent");
  if (er < 1) Refuse(item + ": er must be at least 1");
  if (tand < 0) Refuse(item + ": loss tangent must not be negative");
}

// The coating, the planes' cut-outs and the shield box, checked against the
// stack and the conductors (validate_surroundings.cpp).
void CheckSurroundings(const CrossSection& section, double stackTop);

}  // namespace fields::detail
