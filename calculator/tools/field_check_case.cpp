#include "calculator/tools/field_check_case.h"

#include "calculator/lines/line_catalog.h"

namespace linecalc {

std::optional<fields::SectionKind> SectionKindOf(LineType type) { return Describe(type).section; }

fields::LineDimensions SolverDimensions(LineType type, const KCalculator& calc) {
  const LineDims& dims = calc.Dims(type);
  fields::LineDimensions solver;
  solver.width = dims.W;
  solver.height = dims.H;
  solver.thickness = dims.T;
  if (HasDimension(type, Dimension::Gap)) solver.gap = dims.G;
  solver.er = calc.er;
  solver.tand = calc.lossTan;
  return solver;
}

}  // namespace linecalc
