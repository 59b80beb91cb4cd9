#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "cli/line_kind.h"
#include "cli/quantity_text.h"
#include "fields/line_sections.h"
#include "fields/section_synthesis.h"

namespace pravelt_cli {

// A line type of `pravelt field`: its name, the solver's section kind
// (nothing for the slot line, which has no quasi-static solution), the
// calculator's line type whose first-start values and units it takes, the
// dimensions it reads, in display order, and the dimension --solve finds
// unless told otherwise.
struct FieldKind {
  std::string_view name;
  std::optional<fields::SectionKind> section;
  LineType lineType;
  std::span<const Quantity> dimensions;
  fields::SolvedDimension solvedByDefault;
};

// The kind named `name`, or nothing.
const FieldKind* FindFieldKind(std::string_view name);

// The names of all kinds, for the TYPE argument's choices.
std::span<const std::string_view> FieldKindNames();

bool HasDimension(const FieldKind& kind, Quantity quantity);

// The quantity of a dimension --solve can name, and back.
Quantity QuantityOf(fields::SolvedDimension dimension);
std::optional<fields::SolvedDimension> SolvedDimensionNamed(std::string_view name);

// The value of a dimension the user left out: the window's first-start value
// of its line type for the common ones, the first-start width for a pair's
// spacing, typical solder-mask values for the mask, nothing for those that
// are optional (height above, ground width).
std::optional<QuantityValue> FieldDefaultValue(const FieldKind& kind, Quantity quantity);

}  // namespace pravelt_cli
