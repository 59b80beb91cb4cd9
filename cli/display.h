#pragma once

#include <array>
#include <optional>

#include "cli/line_case.h"
#include "cli/row_writer.h"

namespace pravelt_cli {

// The unit each quantity is shown in when its value names none: the unit
// chosen on the command line (--length-unit and its kind), or else the
// window's first-start unit of that quantity.
struct DisplayUnits {
  std::array<std::optional<int>, kQuantityCount> chosen{};

  int For(LineType type, Quantity quantity) const;
  // The unit of a value that was read: its own when its text named one.
  int For(LineType type, Quantity quantity, const QuantityValue& value) const;
};

// The output column of a quantity shown in `unit`.
Column QuantityColumn(Quantity quantity, int unit, bool result);

// A value that was read, in `unit`: the typed number itself when `unit` is
// the unit it was typed in, so that "0.635mm" shows as 0.635 mm.
double ShownValue(Quantity quantity, const QuantityValue& value, int unit);

// A value in base units, in `unit`.
double ShownValue(Quantity quantity, double base, int unit);

// A result's output cell in `unit`: its value, or "not computed" where the
// model of `type` does not give it.
Cell ResultCell(LineType type, const LineResults& results, Quantity quantity, int unit);

}  // namespace pravelt_cli
