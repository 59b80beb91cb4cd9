#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/line_kind.h"
#include "cli/line_request.h"
#include "cli/quantity_text.h"

namespace pravelt_cli {

enum class Mode { Analysis, Synthesis };

// One case as the user described it: the line type, whether it is analysed
// or synthesized, and the quantities given. The others take the window's
// first-start values.
struct LineCase {
  LineType type = LineType::Microstrip;
  Mode mode = Mode::Analysis;
  std::array<std::optional<QuantityValue>, kQuantityCount> given{};
  linecalc::Roughness roughness;  // of the conductor surface; smooth unless given

  std::optional<QuantityValue>& Given(Quantity quantity) { return given[IndexOf(quantity)]; }
  const std::optional<QuantityValue>& Given(Quantity quantity) const {
    return given[IndexOf(quantity)];
  }
};

// Whether the model of `type` uses or gives `quantity`: a line type without
// a loss (line catalogue) gives no loss and ignores the conductivity and the
// loss tangent.
bool Computes(LineType type, Quantity quantity);

// The quantities a case reads, in the window's reading order: the
// dimensions (without the one a synthesis finds), the line parameters
// (analysis: with the physical length; the conductivity and loss tangent
// only where the model uses them), then for synthesis the target
// impedance and the electrical length.
std::vector<Quantity> InputQuantities(LineType type, Mode mode);

// The quantities a case yields: analysis gives the impedance, effective
// dielectric constant, loss, propagation constant and electrical length
// (slot line also the cutoff frequency and the slot wavelength); synthesis
// gives the width or gap, the physical length, the effective dielectric
// constant, the loss and the propagation constant.
std::vector<Quantity> ResultQuantities(LineType type, Mode mode);

// Why a quantity cannot be given to a case of this type and mode, or
// nothing when it can ("microstrip has no gap").
std::optional<std::string> NotApplicable(LineType type, Mode mode, Quantity quantity);

// The value the window starts with for a quantity of a line type (the
// first-start field text in its first-start unit), or nothing for
// quantities that are never entered (results) or that the type lacks.
std::optional<QuantityValue> DefaultValue(LineType type, Quantity quantity);

// The window's first-start unit of a quantity (for results: of its field;
// for the field solver's further lengths: that of the width),
// or kNoUnitSelected for quantities without a unit list.
int DefaultUnit(LineType type, Quantity quantity);

// The given value, or the first-start value.
QuantityValue ValueOf(const LineCase& lineCase, Quantity quantity);

// The case in base units, ready for the engine.
LineInputs ToLineInputs(const LineCase& lineCase);

// The member of LineInputs that holds an input quantity (nullptr for
// results).
double LineInputs::*InputMember(Quantity quantity);

// A result quantity's value in base units.
double ResultValue(const LineResults& results, Quantity quantity);

// Runs the case's analysis or synthesis.
LineOutcome RunLine(Mode mode, const LineInputs& inputs, LineResults& results);

}  // namespace pravelt_cli
