#pragma once

#include <array>
#include <optional>

#include "cli/quantity.h"
#include "cli/quantity_text.h"
#include "fields/line_sections.h"

namespace pravelt_cli {

// The value of every quantity of a field-solver line section, given or
// defaulted; those left empty read as 0 (the height above as centred, the
// etch and the mask over the trace and on its sides as not given).
using SectionValues = std::array<std::optional<QuantityValue>, kQuantityCount>;

// The solver's dimensions of the section, in metres.
fields::LineDimensions SectionDimensions(const SectionValues& values);

}  // namespace pravelt_cli
