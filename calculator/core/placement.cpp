#include "calculator/core/placement.h"

#include <array>
#include <cstddef>

#include "calculator/core/integer_text.h"

namespace linecalc {
namespace {

constexpr std::size_t kPlacementFields = 4;  // top, left, height, width

// Positions of the first four spaces; the scan stops before the last
// character, so a trailing space separates nothing.
std::array<std::size_t, kPlacementFields> FieldSeparators(std::string_view text) {
  std::array<std::size_t, kPlacementFields> spaces;
  spaces.fill(std::string_view::npos);
  std::size_t found = 0;
  for (std::size_t i = 0; i + 1 < text.size() && found < kPlacementFields; ++i) {
    if (text[i] == ' ') spaces[found++] = i;
  }
  return spaces;
}

}  // namespace

std::string FormatPlacement(const WindowPlacement& placement) {
  if (placement.state == kWindowMaximised) return "2";
  return std::to_string(placement.state) + ' ' + std::to_string(placement.top) + ' ' +
         std::to_string(placement.left) + ' ' + std::to_string(placement.height) + ' ' +
         std::to_string(placement.width);
}

std::optional<WindowPlacement> ParsePlacement(std::string_view text) {
  WindowPlacement placement;
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  placement.state = text[0] - '0';
  if (placement.state == kWindowMaximised) return placement;

  const std::array<int*, kPlacementFields> fields{&placement.top, &placement.left,
                                                  &placement.height, &placement.width};
  const auto spaces = FieldSeparators(text);
  for (std::size_t i = 0; i < kPlacementFields && spaces[i] != std::string_view::npos; ++i) {
    // Each field runs to the next space; the last one to the end of the text.
    const bool last = i + 1 == kPlacementFields || spaces[i + 1] == std::string_view::npos;
    const std::size_t end = last ? text.size() : spaces[i + 1];
    const std::optional<int> value = ParseInteger(text.substr(spaces[i] + 1, end - spaces[i] - 1));
    if (!value) return std::nullopt;
    *fields[i] = *value;
  }
  return placement;
}

}  // namespace linecalc
