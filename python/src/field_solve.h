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

// The command line's frequency for a solve without one, Hz: the first-start
// frequency, which every line type shares.
double DefaultFieldFrequency();

// Solves a stackup's cross-section at `frequency` (Hz).
fields::Solution SolveCrossSection(const fields::CrossSection& section, fields::Accuracy accuracy,
                                   double frequency);

}  // namespace pravelt_python
