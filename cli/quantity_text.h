#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calculator/core/unit_entry_text.h"
#include "cli/quantity.h"

namespace pravelt_cli {

// A quantity as the user wrote it: its value in the base unit of its family
// (metres, hertz, S/m, dB/m, degrees, degrees per metre), the number as
// typed and the unit it was typed in.
struct QuantityValue {
  double base = 0.0;
  double typed = 0.0;
  int unit = linecalc::kNoUnitSelected;  // index in the quantity's unit list; -1 without a list
  bool explicitUnit = false;             // the text named its unit
};

// The outcome of reading one quantity: the value, or the message that
// refuses the text.
struct QuantityParse {
  std::optional<QuantityValue> value;
  std::string message;
};

// Reads a number with an optional unit suffix ("100um", "0.635mm", "5.8e7S/m",
// "10 GHz"). The suffix is whatever follows the last digit or decimal point;
// it names an item of the quantity's unit list, compared without regard to
// ASCII case. Without a suffix the number is in the unit at `defaultUnit`.
// The number must pass the window's entry rules (syntax, the quantity's
// lower bound, no overflow in the unit conversion), which give the
// window's messages ("Width must be greater than 0").
QuantityParse ParseQuantity(Quantity quantity, std::string_view text, int defaultUnit);

// The same with the label and the lower bound given (a coordinate in a file:
// "conductors[2].x", any sign).
QuantityParse ParseQuantity(Quantity quantity, std::string_view text, int defaultUnit,
                            std::string_view label, linecalc::LowerBound bound);

// Whether the text ends in a unit suffix ("0.2mm", not "0.2").
using linecalc::HasUnitSuffix;

// The index of the unit named `text` in the quantity's unit list, compared
// without regard to ASCII case, or kNoUnitSelected.
int FindUnit(Quantity quantity, std::string_view text);

// The unit list of a quantity as "um, mm, cm, m, mil, inch".
std::string UnitListText(Quantity quantity);

// The text of a unit index of a quantity ("mm"), or "" for -1.
std::string_view UnitText(Quantity quantity, int unit);

// `text` made safe to show in a message (linecalc::Printable).
using linecalc::Printable;

}  // namespace pravelt_cli
