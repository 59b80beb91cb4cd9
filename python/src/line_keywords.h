#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/line_case.h"

namespace pravelt_python {

using pravelt_cli::LineType;
using pravelt_cli::Mode;
using pravelt_cli::Quantity;

// A keyword no call of the module knows; Python raises TypeError for it.
class UnknownKeyword : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The line type named `kind` as on the command line ("microstrip"); an
// unknown name is a std::invalid_argument listing the names.
LineType LineTypeNamed(std::string_view kind);

// The names of the closed-form line types, in notebook order.
std::vector<std::string> LineKindNames();

// The input quantity of the keyword `key` for an analysis or synthesis of
// `type`: a key no quantity has is UnknownKeyword; a quantity the case
// cannot take ("microstrip has no gap") is a std::invalid_argument with the
// command line's reason.
Quantity InputQuantityNamed(LineType type, Mode mode, std::string_view key);

// The keywords a case of `type` reads, in the window's reading order.
std::vector<std::string> InputKeywords(LineType type, Mode mode);

// The value in base units a case takes for an input left out: the
// window's first-start value, as on the command line.
double DefaultInput(LineType type, Quantity quantity);

}  // namespace pravelt_python
