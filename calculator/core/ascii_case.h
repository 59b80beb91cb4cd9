#pragma once

#include <algorithm>
#include <string_view>

namespace linecalc {

// Whether two names are equal when ASCII letters are compared without regard
// to case, as the settings file matches its section and key names.
inline bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&lower](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace linecalc
