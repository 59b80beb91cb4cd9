#pragma once

#include <string>

#include "core/message_sink.h"
#include "core/unit_list.h"

namespace zolmer {

// The text of a length field: `metres` shown in the unit selected in
// `unitList` with FormatNumber. An unselected list shows "Invalid Length
// Unit" and the value unconverted.
std::string FormatLength(const UnitList& unitList, double metres, MessageSink& messages);

}  // namespace zolmer
