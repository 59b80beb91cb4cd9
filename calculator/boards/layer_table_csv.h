#pragma once

#include <string>
#include <vector>

#include "calculator/boards/layer_table.h"

namespace linecalc {

// The per-layer width table as CSV: a header line, then one line per row
// with the layer, the line type, the target, the width and spacing in the
// length unit at `lengthUnit` (index in kLengthUnitItems), the impedance
// found and, for a target out of reach, the message. Numbers are written so
// that they read back exactly.
std::string LayerTableCsv(const std::vector<LayerTableRow>& rows, int lengthUnit);

}  // namespace linecalc
