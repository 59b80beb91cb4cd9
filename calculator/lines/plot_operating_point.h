#pragma once

#include <optional>

#include "calculator/lines/calculator_state.h"
#include "calculator/lines/line_type.h"
#include "calculator/lines/plot_setup.h"

namespace linecalc {

// The main window's own line at its own value of the quantity a plot varies
// (its frequency, or its width or gap): the point the Plot window marks on
// every chart, in the units the curves are shown in.
struct PlotOperatingPoint {
  double x = 0.0;   // in the unit of the setup's range
  double z0 = 0.0;  // ohms
  double eeff = 0.0;
  double loss = 0.0;  // in the setup's loss unit
};

// The operating point of the line of `type` held in `calc`, with the setup's
// roughness; nothing when the engine refuses the line.
std::optional<PlotOperatingPoint> OperatingPoint(LineType type, const KCalculator& calc,
                                                 const PlotSetup& setup);

}  // namespace linecalc
