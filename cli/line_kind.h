#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "calculator/lines/line_catalog.h"
#include "calculator/lines/line_type.h"
#include "cli/quantity.h"

namespace pravelt_cli {

using linecalc::LineType;

// What the program needs to know about a line type, from the line
// catalogue: its name on the command line, its caption and the dimension
// that a synthesis finds.
struct LineKind {
  LineType type;
  std::string_view name;
  std::string_view caption;
  Quantity solved;
};

const LineKind& KindOf(LineType type);

// The quantity of a line dimension.
constexpr Quantity QuantityOf(linecalc::Dimension dimension) {
  switch (dimension) {
    case linecalc::Dimension::Width: return Quantity::Width;
    case linecalc::Dimension::Gap: return Quantity::Gap;
    case linecalc::Dimension::Height: return Quantity::Height;
    case linecalc::Dimension::Thickness: break;
  }
  return Quantity::Thickness;
}

// The line dimension of a quantity, or nothing for the other quantities.
std::optional<linecalc::Dimension> DimensionOf(Quantity quantity);

// The dimensions of a line type in the window's reading order.
std::span<const Quantity> DimensionsOf(LineType type);

// The line type named `name` ("microstrip", "stripline", "cpw", "gcpw",
// "slotline"), or nothing.
std::optional<LineType> FindLineType(std::string_view name);

// The names of all line types, in notebook order.
std::span<const std::string_view> LineTypeNames();

bool HasDimension(LineType type, Quantity quantity);

}  // namespace pravelt_cli
