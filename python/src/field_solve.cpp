/*
 * Turns a kind name and keyword/value pairs into a section and runs the field solver on it, either
 * once or through a synthesis search. The kind is resolved first, since it decides which keywords
 * are accepted. The values then go into a table indexed by quantity, with defaults in the gaps,
 * and both the section's dimensions and the solve options are read from that table.
 * SolveCrossSection skips these steps and takes a ready cross-section.
 */
#include "python/src/field_solve.h"

#include <optional>

#include "cli/field_dimensions.h"
#include "cli/field_kind.h"
#include "cli/field_names.h"
#include "cli/line_case.h"
#include "fields/line_sections.h"
#include "fields/section_synthesis.h"
#include "python/src/line_keywords.h"

namespace pravelt_python {
namespace {

using pravelt_cli::FieldKind;
using pravelt_cli::SectionValues;

const FieldKind& FieldKindNamed(std::string_view name) {
  if (const FieldKind* kind = pravelt_cli::FindFieldKind(name)) return *kind;
  std::string names;
  for (const std::string_view known : pravelt_cli::FieldKindNames()) {
    // The list is empty only before the first name, so the separator falls between names and never
    // leads.
    names += (names.empty() ? "" : ", ") + std::string(known);
  }
  throw std::invalid_argument("unknown field kind \"" + std::string(name) + "\" (kinds: " + names +
                              ")");
}

// These three are accepted for every kind, in addition to the dimensions the kind itself lists.
bool IsSectionParameter(Quantity quantity) {
  return quantity == Quantity::Er || quantity == Quantity::Tand || quantity == Quantity::Freq;
}

// Each dimension brings its own trailing comma and the fixed tail closes the list: keys width and
// gap give "width, gap, er, tand, freq".
std::string KeysOf(const FieldKind& kind) {
  std::string keys;
  for (const Quantity quantity : kind.dimensions) {
    keys += std::string(pravelt_cli::Info(quantity).key) + ", ";
  }
  return keys + "er, tand, freq";
}

Quantity SectionQuantityNamed(const FieldKind& kind, const std::string& key) {
  const std::optional<Quantity> quantity = pravelt_cli::FindQuantity(key);
  // The empty case is tested first, so the quantity is dereferenced only when the key was found.
  if (!quantity || !(IsSectionParameter(*quantity) || pravelt_cli::HasDimension(kind, *quantity))) {
    const std::string message = "unexpected keyword argument '" + key + "' (" +
                                std::string(kind.name) + " takes " + KeysOf(kind) + ")";
    // Both failures share one message and differ in type: UnknownKeyword reaches Python as a
    // TypeError, std::invalid_argument as a ValueError.
    if (!quantity) throw UnknownKeyword(message);
    throw std::invalid_argument(message);
  }
  return *quantity;
}

// Given values are written first and defaults fill only the slots still empty, so a default never
// replaces a given value. If a key is repeated, the last one wins.
SectionValues ValuesOf(const FieldKind& kind, const std::vector<FieldValue>& given) {
  SectionValues values{};
  for (const auto& [key, value] : given) {
    // The number is already in base units, so it fills both leading fields and no unit is marked
    // as selected.
    values[pravelt_cli::IndexOf(SectionQuantityNamed(kind, key))] =
        pravelt_cli::QuantityValue{value, value, linecalc::kNoUnitSelected, false};
  }
  for (const Quantity quantity : kind.dimensions) {
    auto& value = values[pravelt_cli::IndexOf(quantity)];
    if (!value) value = pravelt_cli::FieldDefaultValue(kind, quantity);
  }
  // These are not among the kind's listed dimensions, so they need their own pass. OptionsOf later
  // reads the Freq slot without testing it and relies on this loop.
  for (const Quantity quantity : {Quantity::Er, Quantity::Tand, Quantity::Freq}) {
    auto& value = values[pravelt_cli::IndexOf(quantity)];
    if (!value) value = pravelt_cli::FieldDefaultValue(kind, quantity);
  }
  return values;
}

fields::SolveOptions OptionsOf(fields::Accuracy accuracy, const SectionValues& values) {
  fields::SolveOptions options;
  options.accuracy = accuracy;
  options.frequency = values[pravelt_cli::IndexOf(Quantity::Freq)]->base;
  return options;
}

// Callers dereference the kind's section without a test, so both the solve and the synthesis get
// their kind through here.
const FieldKind& SolvableKindNamed(std::string_view name) {
  const FieldKind& kind = FieldKindNamed(name);
  if (!kind.section) throw fields::GeometryError(pravelt_cli::kSlotLineRefusal);
  return kind;
}

// The dimension a synthesis of `kind` finds for `target`, checked as the
// command line checks --z0, --zdiff and --solve.
fields::SolvedDimension SolvedDimensionOf(const FieldKind& kind, const FieldTarget& target,
                                          const std::vector<FieldValue>& given) {
  const std::string name(kind.name);
  const bool pair = fields::IsPair(*kind.section);
  if (pair && !target.differential) {
    throw std::invalid_argument("z0: " + name + " is a pair; give its target as zdiff");
  }
  if (!pair && target.differential) {
    throw std::invalid_argument("zdiff: " + name + " is a single line; give z0");
  }
  // An empty name selects the kind's own default dimension. The check below then covers an
  // unrecognised name, a kind with no default, and a dimension this section lacks.
  const std::optional<fields::SolvedDimension> solved =
      target.solve.empty() ? kind.solvedByDefault : pravelt_cli::SolvedDimensionNamed(target.solve);
  if (!solved || !fields::HasDimension(*kind.section, *solved)) {
    throw std::invalid_argument("solve: " + name + " has no " + target.solve);
  }
  const std::string key(pravelt_cli::Info(pravelt_cli::QuantityOf(*solved)).key);
  // The caller's raw list is searched because the filled table also holds a default for the
  // dimension to be found.
  for (const auto& [givenKey, value] : given) {
    if (givenKey == key) {
      throw std::invalid_argument(key + ": it is what solve=\"" + key + "\" finds; leave it out");
    }
  }
  return *solved;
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
  // Resolving the kind first means a kind without a section is refused before any keyword is
  // looked at.
  const FieldKind& kind = SolvableKindNamed(kindName);
  const SectionValues values = ValuesOf(kind, given);
  return fields::Solve(fields::BuildSection(*kind.section, pravelt_cli::SectionDimensions(values)),
                       OptionsOf(accuracy, values));
}

FieldDesign SynthesizeLineSection(std::string_view kindName, fields::Accuracy accuracy,
                                  const std::vector<FieldValue>& given, const FieldTarget& target) {
  const FieldKind& kind = SolvableKindNamed(kindName);
  // Reading the values before checking the target means a bad keyword is reported ahead of a bad
  // target.
  const SectionValues values = ValuesOf(kind, given);
  const fields::SolvedDimension solved = SolvedDimensionOf(kind, target, given);
  fields::SynthesisOptions options;
  options.solve = OptionsOf(accuracy, values);
  try {
    fields::SynthesisResult found = fields::SynthesizeSection(
        *kind.section, pravelt_cli::SectionDimensions(values), solved, target.ohms, options);
    return {std::move(found.solution),
            std::string(pravelt_cli::Info(pravelt_cli::QuantityOf(solved)).key), found.value,
            found.solves};
  } catch (const fields::SynthesisError& error) {
    // Rethrown with the same text as the type registered with Python, so callers catch one
    // exception for refused geometry and failed searches alike.
    throw fields::GeometryError(error.what());
  }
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
