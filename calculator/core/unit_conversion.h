#pragma once

#include "calculator/core/message_sink.h"
#include "calculator/core/unit_family.h"

namespace linecalc {

// Converts `value`, given in the unit at `unitIndex`, into the family's base
// unit. An index that names no unit shows the family's invalid-unit message
// with an OK button and gives 1.0, whatever the value.
double ToBaseUnit(UnitFamily family, int unitIndex, double value, MessageSink& messages);

// Converts `value`, given in the base unit, into the unit at `unitIndex`. An
// index that names no unit shows the family's message and passes the value
// unconverted.
double FromBaseUnit(UnitFamily family, int unitIndex, double value, MessageSink& messages);

}  // namespace linecalc
