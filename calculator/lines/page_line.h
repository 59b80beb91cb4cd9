#pragma once

#include "calculator/lines/calculator_state.h"
#include "calculator/lines/line.h"
#include "calculator/lines/line_type.h"

namespace linecalc {

// The window's state holds every page; the drivers take one line. These
// hand a page's line to them and store what they give back.

// The line on the page of `type`: its dimensions and the shared values.
Line LineOf(LineType type, const KCalculator& calc);

// Stores an analysis: impedance, loss, effective dielectric constant,
// propagation constant and electrical length.
void StoreAnalysis(const LineResults& results, KCalculator& calc);

// Stores a synthesis of the page of `type`: the dimensions with the one
// found, loss, effective dielectric constant, propagation constant and
// physical length.
void StoreSynthesis(LineType type, const LineResults& results, KCalculator& calc);

}  // namespace linecalc
