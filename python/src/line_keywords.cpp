/*
 * Translates the names Python callers use into the command line's line types and quantities, and
 * back again. The tables themselves stay in pravelt_cli, so both front ends accept the same names.
 * Lookups that fail throw with a message listing the valid choices or giving the reason.
 */
#include "python/src/line_keywords.h"

#include <optional>

#include "cli/line_kind.h"
#include "cli/quantity.h"

namespace pravelt_python {

LineType LineTypeNamed(std::string_view kind) {
  if (const std::optional<LineType> type = pravelt_cli::FindLineType(kind)) return *type;
  std::string names;
  for (const std::string_view name : pravelt_cli::LineTypeNames()) {
    names += (names.empty() ? "" : ", ") + std::string(name);
  }
  throw std::invalid_argument("unknown line kind \"" + std::string(kind) + "\" (kinds: " + names +
                              ")");
}

std::vector<std::string> LineKindNames() {
  const auto names = pravelt_cli::LineTypeNames();
  return {names.begin(), names.end()};
}

// Works in two stages: the key must name some quantity, and that quantity must apply to this type
// and mode. The stages throw different types, which Python sees as TypeError and ValueError.
Quantity InputQuantityNamed(LineType type, Mode mode, std::string_view key) {
  const std::optional<Quantity> quantity = pravelt_cli::FindQuantity(key);
  if (!quantity) {
    std::string known;
    for (const Quantity input : pravelt_cli::InputQuantities(type, mode)) {
      known += (known.empty() ? "" : ", ") + std::string(pravelt_cli::Info(input).key);
    }
    throw UnknownKeyword("unexpected keyword argument '" + std::string(key) + "' (" +
                         std::string(pravelt_cli::KindOf(type).name) + " takes " + known + ")");
  }
  // A returned text is the reason for refusal; an empty optional means the case accepts the
  // quantity.
  if (const std::optional<std::string> reason = pravelt_cli::NotApplicable(type, mode, *quantity)) {
    throw std::invalid_argument(*reason);
  }
  return *quantity;
}

std::vector<std::string> InputKeywords(LineType type, Mode mode) {
  std::vector<std::string> keys;
  for (const Quantity input : pravelt_cli::InputQuantities(type, mode)) {
    keys.emplace_back(pravelt_cli::Info(input).key);
  }
  return keys;
}

double DefaultInput(LineType type, Quantity quantity) {
  const std::optional<pravelt_cli::QuantityValue> value = pravelt_cli::DefaultValue(type, quantity);
  // A quantity with no default for this type gives 0 rather than an error.
  return value ? value->base : 0.0;
}

}  // namespace pravelt_python
