#include "calculator/lines/plot_curves.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <span>

#include "calculator/core/csv_field.h"
#include "calculator/core/number_format.h"
#include "calculator/core/unit_family.h"
#include "calculator/lines/line_catalog.h"

namespace linecalc {
namespace {

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

std::string RangeUnitText(const PlotSetup& setup) {
  return std::string(RangeUnitItems(setup.variable)[setup.Range().unitIndex]);
}

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

std::size_t PlotCurves::RefusedCount() const {
  return static_cast<std::size_t>(std::count_if(refusals.begin(), refusals.end(),
                                                [](const std::string& r) { return !r.empty(); }));
}

bool HasLossCurve(LineType type) { return HasLoss(type); }

PlotCurves ComputePlotCurves(LineType type, const KCalculator& calc, const PlotSetup& setup) {
  PlotCurves curves;
  curves.type = type;
  curves.variable = setup.variable;
  const std::vector<double> shown = PlotXsShown(setup);
  const std::vector<LinePoint> points =
      EvaluateLineResponse(type, calc, setup.variable, PlotXs(setup), setup.roughness);
  // The setup's unit indices are checked when they are read.
  const double lossFactor = UnitFactors(UnitFamily::PerLength)[setup.lossUnitIndex];
  for (std::size_t i = 0; i < points.size(); ++i) {
    const LinePoint& point = points[i];
    curves.x.push_back(shown[i]);
    curves.z0.push_back(point.ok ? point.values.z0 : kGap);
    curves.eeff.push_back(point.ok ? point.values.eeff : kGap);
    curves.loss.push_back(point.ok ? point.values.loss / lossFactor : kGap);
    curves.refusals.push_back(point.ok ? std::string() : point.message);
    if (!point.ok && curves.firstRefusal.empty()) curves.firstRefusal = point.message;
  }
  return curves;
}

std::vector<RefusalGroup> GroupRefusals(const PlotCurves& curves) {
  std::vector<RefusalGroup> groups;
  for (std::size_t i = 0; i < curves.refusals.size(); ++i) {
    const std::string& message = curves.refusals[i];
    if (message.empty()) continue;
    const double x = curves.x[i];
    const auto group =
        std::find_if(groups.begin(), groups.end(),
                     [&message](const RefusalGroup& g) { return g.message == message; });
    if (group == groups.end()) {
      groups.push_back({message, 1, x, x});
      continue;
    }
    ++group->count;
    group->low = std::min(group->low, x);
    group->high = std::max(group->high, x);
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [](const RefusalGroup& a, const RefusalGroup& b) { return a.count > b.count; });
  return groups;
}

std::string RefusalSummary(const PlotCurves& curves, const PlotSetup& setup) {
  const std::string unit = RangeUnitText(setup);
  std::string summary;
  for (const RefusalGroup& group : GroupRefusals(curves)) {
    if (!summary.empty()) summary += '\n';
    summary += std::to_string(group.count) + (group.count == 1 ? " point (" : " points (");
    summary += FormatNumber(group.low);
    if (group.high != group.low) summary += " to " + FormatNumber(group.high);
    summary += " " + unit + "): " + group.message;
  }
  return summary;
}

std::string_view DimensionName(LineType type) { return KindOf(Describe(type).solved).label; }

std::string AxisTitle(LineType type, const PlotSetup& setup) {
  const std::string_view name =
      setup.variable == ResponseVariable::Frequency ? "Frequency" : DimensionName(type);
  return std::string(name) + " (" + RangeUnitText(setup) + ")";
}

std::vector<std::pair<std::size_t, std::size_t>> FiniteRuns(const std::vector<double>& values) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  std::size_t i = 0;
  while (i < values.size()) {
    while (i < values.size() && !std::isfinite(values[i])) ++i;
    const std::size_t first = i;
    while (i < values.size() && std::isfinite(values[i])) ++i;
    if (i > first) runs.emplace_back(first, i);
  }
  return runs;
}

namespace {

// The plot's table, the columns of PlotCsvText, with the cells separated by
// `separator` and each error message written through `field`.
template <typename Field>
std::string PlotTableText(const PlotCurves& curves, const PlotSetup& setup, char separator,
                          Field field) {
  const bool withLoss = HasLossCurve(curves.type);
  const std::string sep(1, separator);
  // The column names of the command line's tables: freq, width, gap.
  const std::string x = curves.variable == ResponseVariable::Frequency
                            ? "freq"
                            : Lowercase(DimensionName(curves.type));
  std::string text = x + "[" + RangeUnitText(setup) + "]" + sep + "z0[Ohm]" + sep + "eeff" + sep;
  if (withLoss) text += "loss[" + std::string(kLossUnitItems[setup.lossUnitIndex]) + "]" + sep;
  text += "error\n";
  for (std::size_t i = 0; i < curves.x.size(); ++i) {
    const bool ok = curves.refusals[i].empty();
    const auto number = [ok](double value) { return ok ? FormatRoundTrip(value) : std::string(); };
    text += FormatRoundTrip(curves.x[i]) + separator + number(curves.z0[i]) + separator +
            number(curves.eeff[i]) + separator;
    if (withLoss) text += number(curves.loss[i]) + separator;
    text += field(curves.refusals[i]) + '\n';
  }
  return text;
}

// A message as one tab-separated cell: tabs and line breaks become spaces.
std::string TabField(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

std::string PlotCsvText(const PlotCurves& curves, const PlotSetup& setup) {
  return PlotTableText(curves, setup, ',', [](const std::string& m) { return CsvField(m); });
}

std::string PlotTabText(const PlotCurves& curves, const PlotSetup& setup) {
  return PlotTableText(curves, setup, '\t', [](const std::string& m) { return TabField(m); });
}

}  // namespace linecalc
