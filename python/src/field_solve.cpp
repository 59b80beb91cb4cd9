#include "python/src/field_solve.h"

#include <optional>

#include "cli/field_dimensions.h"
#include "cli/field_kind.h"
#include "cli/field_names.h"
#include "cli/line_case.h"
#include "fields/line_sections.h"
#include "python/src/line_keywords.h"

namespace pravelt_python {
namespace {

using pravelt_cli::FieldKind;
using pravelt_cli::SectionValues;

const FieldKind& FieldKindNamed(std::string_view name) {
  if (const FieldKind* kind = pravelt_cli::FindFieldKind(name)) return *kind;
  std::string names;
  for (const std::string_view known : pravelt_cli::FieldKindNames()) {
    names += (names.empty() ? "" : ", ") + std::string(known);
  }
  throw std::invalid_argument("unknown field kind \"" + std::string(name) + "\" (kinds: " + names +
                              ")");
}

bool IsSectionParameter(Quantity quantity) {
  return quantity == Quantity::Er || quantity == Quantity::Tand || quantity == Quantity::Freq;
}

std::string KeysOf(const FieldKind& kind) {
  std::string keys;
  for (const Quantity quantity : kind.dimensions) {
    keys += std::string(pravelt_cli::Info(quantity).key) + ", ";
  }
  return keys + "er, tand, freq";
}

Quantity SectionQuantityNamed(const FieldKind& kind, const std::string& key) {
  const std::optional<Quantity> quantity = pravelt_cli::FindQuantity(key);
  if (!quantity || !(IsSectionParameter(*quantity) || pravelt_cli::HasDimension(kind, *quantity))) {
    const std::string message = "unexpected keyword argument '" + key + "' (" +
                                std::string(kind.name) + " takes " + KeysOf(kind) + ")";
    if (!quantity) throw UnknownKeyword(message);
    throw std::invalid_argument(message);
  }
  return *quantity;
}

SectionValues ValuesOf(const FieldKind& kind, const std::vector<FieldValue>& given) {
  SectionValues values{};
  for (const auto& [key, value] : given) {
    values[pravelt_cli::IndexOf(SectionQuantityNamed(kind, key))] =
        pravelt_cli::QuantityValue{value, value, linecalc::kNoUnitSelected, false};
  }
  for (const Quantity quantity : kind.dimensions) {
    auto& value = values[pravelt_cli::IndexOf(quantity)];
    if (!value) value = pravelt_cli::FieldDefaultValue(kind, quantity);
  }
  for (const Quantity quantity : {Quantity::Er, Quantity::Tand, Quantity::Freq}) {
    auto& value = values[pravelt_cli::IndexOf(quantity)];
    if (!value) value = pravelt_cli::FieldDefaultValue(kind, quantity);
  }
  return values;
}

}  // namespace

fields::Accuracy AccuracyOf(std::string_view name) {
  if (const std::optional<fields::Accuracy> accuracy = pravelt_cli::AccuracyNamed(name)) {
    return *accuracy;
  }
  throw std::invalid_argument("unknown accuracy \"" + std::string(name) +
                              "\" (fast, normal or fine)");
}

fields::Solution SolveLineSection(std::string_view kindName, fields::Accuracy accuracy,
                                  const std::vector<FieldValue>& given) {
  const FieldKind& kind = FieldKindNamed(kindName);
  if (!kind.section) throw fields::GeometryError(pravelt_cli::kSlotLineRefusal);
  const SectionValues values = ValuesOf(kind, given);
  fields::SolveOptions options;
  options.accuracy = accuracy;
  options.frequency = values[pravelt_cli::IndexOf(Quantity::Freq)]->base;
  return fields::Solve(fields::BuildSection(*kind.section, pravelt_cli::SectionDimensions(values)),
                       options);
}

double DefaultFieldFrequency() { return DefaultInput(LineType::Microstrip, Quantity::Freq); }

fields::Solution SolveCrossSection(const fields::CrossSection& section, fields::Accuracy accuracy,
                                   double frequency) {
  fields::SolveOptions options;
  options.accuracy = accuracy;
  options.frequency = frequency;
  return fields::Solve(section, options);
}

}  // namespace pravelt_python
