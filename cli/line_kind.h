#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "calculator/lines/line_type.h"
#include "cli/quantity.h"

namespace pravelt_cli {

using linecalc::LineType;

// What the program needs to know about a line type: its name on the command
// line, its caption, the suffix of its settings keys ("WidthM", "GapSl") and
// the dimension that a synthesis finds.
struct LineKind {
  LineType type;
  std::string_view name;
  std::string_view caption;
  std::string_view settingsSuffix;
  Quantity solved;
};

const LineKind& KindOf(LineType type);

// The dimensions of a line type in the window's reading order.
std::span<const Quantity> DimensionsOf(LineType type);

// The line type named `name` ("microstrip", "stripline", "cpw", "gcpw",
// "slotline"), or nothing.
std::optional<LineType> FindLineType(std::string_view name);

// The names of all line types, in notebook order.
std::span<const std::string_view> LineTypeNames();

bool HasDimension(LineType type, Quantity quantity);

}  // namespace pravelt_cli
