#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calculator/core/entry_check.h"
#include "calculator/core/unit_family.h"

namespace linecalc {

// A value typed with an optional unit suffix: its value in the base unit of
// its family, the number as typed and the index of the unit it was typed in.
struct UnitEntry {
  double base = 0.0;
  double typed = 0.0;
  int unit = kNoUnitSelected;
  bool explicitUnit = false;  // the text named its unit
};

// The entry, or the message that refuses the text.
struct UnitEntryParse {
  std::optional<UnitEntry> value;
  std::string message;
};

// Reads a number with an optional unit suffix ("100um", "0.2 mm"). The
// suffix is whatever follows the last digit or decimal point; it names an
// item of `units`, compared without regard to ASCII case. Without a suffix
// the number is in the unit at `defaultUnit`. The number must pass the
// window's entry rules for `label` and `bound`; with a `family`, the value is
// converted to its base unit.
UnitEntryParse ParseUnitEntry(std::string_view text, std::span<const std::string_view> units,
                              std::optional<UnitFamily> family, int defaultUnit,
                              std::string_view label, LowerBound bound);

// Whether the text ends in a unit suffix ("0.2mm", not "0.2").
bool HasUnitSuffix(std::string_view text);

// The index of the item `text` names, compared without regard to ASCII case,
// or kNoUnitSelected.
int FindUnitIgnoringCase(std::span<const std::string_view> units, std::string_view text);

// The items as "um, mm, cm, m, mil, inch".
std::string UnitListText(std::span<const std::string_view> units);

// `text` made safe to show in a message: bytes outside printable ASCII
// written as \xHH, and at most about 40 characters kept.
std::string Printable(std::string_view text);

}  // namespace linecalc
