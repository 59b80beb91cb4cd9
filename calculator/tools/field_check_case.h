#pragma once

#include <optional>
#include <string_view>

#include "calculator/lines/calculator_state.h"
#include "calculator/lines/line_type.h"
#include "fields/line_sections.h"

namespace linecalc {

// Why the slot line gets no field check.
inline constexpr std::string_view kSlotLineNoCheckText =
    "A slot line has no quasi-static check: its wave is not TEM (the magnetic field has a "
    "component along the line), so its impedance depends on frequency and a static "
    "field solution has nothing to compare with.";

// The cross-section kind the field solver uses for a page of the calculator;
// nothing for the slot line.
std::optional<fields::SectionKind> SectionKindOf(LineType type);

// The solver's dimensions of the line of `type` held in `calc`, in metres.
// The stripline's height is the calculator's ground-plane spacing and the
// strip is centred, as in the closed-form model.
fields::LineDimensions SolverDimensions(LineType type, const KCalculator& calc);

}  // namespace linecalc
