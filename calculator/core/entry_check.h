#pragma once

#include <limits>

#include <optional>
#include <string>
#include <string_view>

#include "calculator/core/number_parse.h"

namespace linecalc {

// The lower bound an entry must respect: value >= bound when allowEqual is
// set, value > bound otherwise.
struct LowerBound {
  double bound = 0.0;
  bool allowEqual = false;
};

inline constexpr LowerBound kAboveZero{0.0, false};
inline constexpr LowerBound kZeroOrAbove{0.0, true};
inline constexpr LowerBound kOneOrAbove{1.0, true};
// A coordinate or an offset takes either sign.
inline constexpr LowerBound kAnySign{-std::numeric_limits<double>::infinity(), true};

bool Satisfies(double value, LowerBound lowerBound);

// The message that rejects an entry, the field's label followed by the
// reason: "Width must be greater than 0", "Height parameter syntax error".
std::string BoundMessage(std::string_view label, LowerBound lowerBound);
std::string NumberErrorMessage(std::string_view label, NumberError error);

// The outcome of checking one entry: the accepted value or the message that
// rejects it.
struct EntryCheck {
  std::optional<double> value;
  std::string message;  // empty when a value was accepted
};

// Parses an entry text and checks it against its lower bound.
EntryCheck CheckEntryText(std::string_view text, std::string_view label, LowerBound lowerBound);

// Converts an accepted entry with a unit factor, refusing a product that
// overflows or underflows.
EntryCheck ScaleEntry(double value, double factor, std::string_view label);

}  // namespace linecalc
