#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calculator/lines/calculator_state.h"
#include "calculator/lines/line_type.h"
#include "calculator/lines/plot_setup.h"

namespace linecalc {

// The curves of the Plot window: Z0, eeff and loss of one line at each point
// of the setup, in the units the setup shows. A point the engine refused is
// NaN in every curve and carries the engine's message.
struct PlotCurves {
  LineType type = LineType::Microstrip;
  ResponseVariable variable = ResponseVariable::Frequency;
  std::vector<double> x;   // in the unit of the setup's range
  std::vector<double> z0;  // ohms
  std::vector<double> eeff;
  std::vector<double> loss;           // in the setup's loss unit
  std::vector<std::string> refusals;  // per point: empty, or the engine's message
  std::string firstRefusal;           // the first refused point's message, or empty

  std::size_t RefusedCount() const;
};

// Analyses the line of `type` held in `calc` at every point of `setup` (whose
// range must be usable: PlotSetupProblem gives nothing), through the line
// response with the setup's roughness.
PlotCurves ComputePlotCurves(LineType type, const KCalculator& calc, const PlotSetup& setup);

// Whether the Plot window shows a loss curve for `type`: the main window
// shows no loss for grounded CPW and slot line, and neither does the plot.
bool HasLossCurve(LineType type);

// The name of the dimension a plot against the line's width or gap varies:
// "Width" for microstrip and stripline, "Gap" for the others.
std::string_view DimensionName(LineType type);

// The name of the quantity plotted against, with its unit: "Frequency (GHz)",
// "Width (um)", "Gap (mil)".
std::string AxisTitle(LineType type, const PlotSetup& setup);

// The points the engine refused with one message: how many, and the
// lowest and the highest value plotted against among them.
struct RefusalGroup {
  std::string message;
  std::size_t count = 0;
  double low = 0.0;  // in the unit of the setup's range
  double high = 0.0;
  friend bool operator==(const RefusalGroup&, const RefusalGroup&) = default;
};

// The refused points of `curves` grouped by the engine's message, the most
// frequent first; messages refused equally often keep the order in which
// they first occur along the curve.
std::vector<RefusalGroup> GroupRefusals(const PlotCurves& curves);

// The refused points in words, one line per message in the order of
// GroupRefusals, with the values in the setup's range unit as the fields
// show numbers: "199 points (0.5 to 100 um): Gap too large ..." or
// "1 point (0.01 um): Gap too small ...". Empty when no point was refused.
std::string RefusalSummary(const PlotCurves& curves, const PlotSetup& setup);

// The stretches of consecutive finite values of `values`, as [first, last)
// index pairs: the pieces a curve is drawn in, with a gap at each refusal.
std::vector<std::pair<std::size_t, std::size_t>> FiniteRuns(const std::vector<double>& values);

// The curves as CSV: a header naming each column and its unit
// ("freq[GHz],z0[Ohm],eeff,loss[dB/m],error"; no loss column without a loss
// curve), then one row per point with numbers that read back exactly; a
// refused point has empty values and the engine's message in the error
// column.
std::string PlotCsvText(const PlotCurves& curves, const PlotSetup& setup);

// The columns and numbers of PlotCsvText as tab-separated text, as a
// spreadsheet pastes it: an error message keeps its commas and quotes, with
// tabs and line breaks in it turned to spaces.
std::string PlotTabText(const PlotCurves& curves, const PlotSetup& setup);

}  // namespace linecalc
