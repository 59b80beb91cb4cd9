#pragma once

#include <string>
#include <string_view>

namespace linecalc {

// A text as one CSV field: as it is, or quoted with its quotes doubled when
// it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);

}  // namespace linecalc
