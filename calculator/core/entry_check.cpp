#include "calculator/core/entry_check.h"

#include <utility>

#include "calculator/core/number_format.h"

namespace linecalc {
namespace {

// Bounds in messages are written with 15 significant digits (0 and 1 appear
// as "0" and "1").
constexpr int kBoundPrecision = 15;

std::string_view NumberErrorSuffix(NumberError error) {
  switch (error) {
    case NumberError::Syntax: return " parameter syntax error";
    case NumberError::Overflow: return " parameter to large";
    case NumberError::Underflow: return " parameter to small";
    case NumberError::None: break;
  }
  return {};
}

EntryCheck Rejected(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

bool Satisfies(double value, LowerBound lowerBound) {
  return lowerBound.allowEqual ? value >= lowerBound.bound : value > lowerBound.bound;
}

std::string BoundMessage(std::string_view label, LowerBound lowerBound) {
  const std::string_view relation =
      lowerBound.allowEqual ? " must be greater than or equal to " : " must be greater than ";
  return std::string(label) + std::string(relation) +
         FormatGeneral(lowerBound.bound, kBoundPrecision);
}

std::string NumberErrorMessage(std::string_view label, NumberError error) {
  return std::string(label) + std::string(NumberErrorSuffix(error));
}

EntryCheck CheckEntryText(std::string_view text, std::string_view label, LowerBound lowerBound) {
  const ParsedNumber parsed = ParseNumberText(text);
  if (parsed.error != NumberError::None) return Rejected(NumberErrorMessage(label, parsed.error));
  if (!Satisfies(parsed.value, lowerBound)) return Rejected(BoundMessage(label, lowerBound));
  return {parsed.value, {}};
}

EntryCheck ScaleEntry(double value, double factor, std::string_view label) {
  const ParsedNumber scaled = ScaleChecked(value, factor);
  if (scaled.error != NumberError::None) return Rejected(NumberErrorMessage(label, scaled.error));
  return {scaled.value, {}};
}

}  // namespace linecalc
