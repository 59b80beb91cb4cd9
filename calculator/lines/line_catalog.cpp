/*
 * Finds a line type by scanning the catalog for an exact, case-sensitive name.
 */
#include "calculator/lines/line_catalog.h"

namespace linecalc {

std::optional<LineType> LineTypeNamed(std::string_view name) {
  for (const LineDescription& line : kLineCatalog) {
    if (line.name == name) return line.type;
  }
  return std::nullopt;
}

}  // namespace linecalc
