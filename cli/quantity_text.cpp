#include "cli/quantity_text.h"

#include <cstddef>

#include "calculator/core/ascii_case.h"
#include "calculator/core/number_parse.h"

namespace pravelt_cli {
namespace {

// Longest piece of user text repeated in a message.
constexpr std::size_t kMaxEchoedLength = 40;

std::string_view TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The number ends at the last digit or decimal point; the unit follows it.
std::size_t UnitStart(std::string_view text) {
  const std::size_t last = text.find_last_of("0123456789.");
  return last == std::string_view::npos ? 0 : last + 1;
}

QuantityParse Refused(std::string message) { return {std::nullopt, std::move(message)}; }

std::string UnknownUnitMessage(const QuantityInfo& info, std::string_view label,
                               std::string_view unit) {
  if (info.units.empty()) {
    return std::string(label) + " takes no unit, found \"" + Printable(unit) + "\"";
  }
  return std::string(label) + " unit \"" + Printable(unit) +
         "\" is unknown (units: " + UnitListText(info.quantity) + ")";
}

}  // namespace

int FindUnit(Quantity quantity, std::string_view text) {
  const std::span<const std::string_view> units = Info(quantity).units;
  for (std::size_t index = 0; index < units.size(); ++index) {
    if (linecalc::EqualIgnoringAsciiCase(units[index], text)) return static_cast<int>(index);
  }
  return linecalc::kNoUnitSelected;
}

std::string UnitListText(Quantity quantity) {
  std::string text;
  for (const std::string_view unit : Info(quantity).units) {
    if (!text.empty()) text += ", ";
    text += unit;
  }
  return text;
}

std::string_view UnitText(Quantity quantity, int unit) {
  const std::span<const std::string_view> units = Info(quantity).units;
  if (unit < 0 || static_cast<std::size_t>(unit) >= units.size()) return {};
  return units[static_cast<std::size_t>(unit)];
}

std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char c : text.substr(0, kMaxEchoedLength)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0x0F];
    }
  }
  if (text.size() > kMaxEchoedLength) shown += "...";
  return shown;
}

bool HasUnitSuffix(std::string_view text) {
  return !TrimSpaces(text.substr(UnitStart(text))).empty();
}

QuantityParse ParseQuantity(Quantity quantity, std::string_view text, int defaultUnit) {
  const QuantityInfo& info = Info(quantity);
  return ParseQuantity(quantity, text, defaultUnit, info.label, info.bound);
}

QuantityParse ParseQuantity(Quantity quantity, std::string_view text, int defaultUnit,
                            std::string_view label, linecalc::LowerBound bound) {
  const QuantityInfo& info = Info(quantity);
  const std::size_t unitStart = UnitStart(text);
  const std::string_view numberText = text.substr(0, unitStart);
  const std::string_view unitText = TrimSpaces(text.substr(unitStart));

  // A longer number would be cut silently by the entry rules and read as a
  // different value.
  if (numberText.size() > linecalc::kMaxNumberTextLength) {
    return Refused(std::string(label) + " parameter is longer than " +
                   std::to_string(linecalc::kMaxNumberTextLength) + " characters");
  }
  QuantityValue value;
  value.unit = defaultUnit;
  if (!unitText.empty() && !TrimSpaces(numberText).empty()) {
    value.unit = FindUnit(quantity, unitText);
    if (value.unit == linecalc::kNoUnitSelected) {
      return Refused(UnknownUnitMessage(info, label, unitText));
    }
    value.explicitUnit = true;
  }
  const std::string_view checkedText = unitText.empty() ? text : numberText;
  const linecalc::EntryCheck entry = linecalc::CheckEntryText(checkedText, label, bound);
  if (!entry.value) return Refused(entry.message);
  value.typed = *entry.value;
  value.base = value.typed;
  if (info.family) {
    const std::optional<double> factor = linecalc::UnitFactor(*info.family, value.unit);
    if (!factor) return Refused(std::string(linecalc::InvalidUnitMessage(*info.family)));
    const linecalc::EntryCheck scaled = linecalc::ScaleEntry(value.typed, *factor, label);
    if (!scaled.value) return Refused(scaled.message);
    value.base = *scaled.value;
  }
  return {value, {}};
}

}  // namespace pravelt_cli
