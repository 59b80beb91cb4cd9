#pragma once

#include <optional>
#include <string_view>

namespace linecalc {

// A whole decimal number: an optional sign and at least one digit, nothing
// else. Gives nothing for any other text or a value beyond the range of int.
std::optional<int> ParseInteger(std::string_view text);

}  // namespace linecalc
