#include "calculator/lines/plot_operating_point.h"

#include "calculator/core/unit_family.h"
#include "calculator/lines/line_catalog.h"
#include "calculator/lines/line_response.h"
#include "calculator/lines/page_line.h"

namespace linecalc {

std::optional<PlotOperatingPoint> OperatingPoint(LineType type, const KCalculator& calc,
                                                 const PlotSetup& setup) {
  const Line line = LineOf(type, calc);
  const LinePoint point = EvaluateLine(line, setup.roughness);
  if (!point.ok) return std::nullopt;
  const double varied =
      setup.variable == ResponseVariable::Frequency ? line.freq : line.dims.*SolvedMember(type);
  const double lossFactor = UnitFactors(UnitFamily::PerLength)[setup.lossUnitIndex];
  return PlotOperatingPoint{varied / RangeFactor(setup), point.values.z0, point.values.eeff,
                            point.values.loss / lossFactor};
}

}  // namespace linecalc
