#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fields/cross_section.h"
#include "fields/solver.h"

namespace pravelt_python {

// One keyword argument of a field solve: its name and value in base units.
using FieldValue = std::pair<std::string, double>;

// The solver's accuracy named "fast", "normal" or "fine"; another name is a
// std::invalid_argument.
fields::Accuracy AccuracyOf(std::string_view name);

// Solves the line section of `pravelt field` named `kind` ("diff-microstrip")
// with the dimensions, er, tand and freq of `values`; those left out take
// the command line's defaults. An unknown kind or a dimension the kind lacks
// is a std::invalid_argument, an unknown key UnknownKeyword; a section the
// solver refuses is fields::GeometryError (the slot line too).
fields::Solution SolveLineSection(std::string_view kind, fields::Accuracy accuracy,
                                  const std::vector<FieldValue>& values);

// A synthesis on the field solver, as `pravelt field --z0/--zdiff --solve`
// asks for one: the impedance to meet (Z0 of a single line; with
// `differential`, Zdiff of a pair) and the dimension to find, named as
// --solve names it ("width", "gap", "spacing", "diameter"), or empty for
// the kind's own (its FieldKind::solvedByDefault).
struct FieldTarget {
  double ohms = 0;
  bool differential = false;
  std::string solve;
};

// What a synthesis found: the solution at the dimension found, the
// dimension's keyword and value (m), and the solves the search spent.
struct FieldDesign {
  fields::Solution solution;
  std::string key;
  double value = 0;
  int solves = 0;
};

// Finds the dimension of `target` that gives the target impedance, the
// dimensions, er, tand and freq of `values` held (the dimension found
// starts from its default). A target of the wrong kind (z0 for a pair,
// zdiff for a single line), a dimension the kind lacks or one that is also
// given is a std::invalid_argument; a target the search cannot meet is
// fields::GeometryError with the search's message; the other errors are
// those of SolveLineSection.
FieldDesign SynthesizeLineSection(std::string_view kind, fields::Accuracy accuracy,
                                  const std::vector<FieldValue>& values, const FieldTarget& target);

// The command line's frequency for a solve without one, Hz: the first-start
// frequency, which every line type shares.
double DefaultFieldFrequency();

// Solves a stackup's cross-section at `frequency` (Hz).
fields::Solution SolveCrossSection(const fields::CrossSection& section, fields::Accuracy accuracy,
                                   double frequency);

}  // namespace pravelt_python
