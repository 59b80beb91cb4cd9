#pragma once

#include <optional>
#include <string_view>

#include "fields/line_sections.h"

namespace linecalc {

// Reads and writes the member of fields::LineDimensions that `name` (the
// command line's key: "width", "height_above", "er", ...) names. An unknown
// name reads as nothing and writes nothing; so does an optional dimension
// that is not set (a centred stripline's height above).
std::optional<double> DimensionValue(const fields::LineDimensions& dimensions,
                                     std::string_view name);
bool SetDimension(fields::LineDimensions& dimensions, std::string_view name, double value);

// Whether the dimension is a length (as opposed to er, tand or an etch
// factor).
bool IsLengthDimension(std::string_view name);

}  // namespace linecalc
