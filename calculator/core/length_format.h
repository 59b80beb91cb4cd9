#pragma once

#include <string>

#include "calculator/core/message_sink.h"
#include "calculator/core/unit_list.h"

namespace linecalc {

// The text of a length field: `metres` shown in the unit selected in
// `unitList` with FormatNumber. An unselected list shows "Invalid Length
// Unit" and the value unconverted.
std::string FormatLength(const UnitList& unitList, double metres, MessageSink& messages);

}  // namespace linecalc
