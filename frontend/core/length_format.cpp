/*
 * Converts metres to the selected unit before formatting, handing the sink on for the conversion's
 * own messages.
 */
#include "core/length_format.h"

#include "core/number_format.h"
#include "core/unit_conversion.h"

namespace zolmer {

std::string FormatLength(const UnitList& unitList, double metres, MessageSink& messages) {
  return FormatNumber(FromBaseUnit(UnitFamily::Length, unitList.SelectedIndex(), metres, messages));
}

}  // namespace zolmer
