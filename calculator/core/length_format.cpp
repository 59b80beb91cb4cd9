#include "calculator/core/length_format.h"

#include "calculator/core/number_format.h"
#include "calculator/core/unit_conversion.h"

namespace linecalc {

std::string FormatLength(const UnitList& unitList, double metres, MessageSink& messages) {
  return FormatNumber(FromBaseUnit(UnitFamily::Length, unitList.SelectedIndex(), metres, messages));
}

}  // namespace linecalc
