#include "calculator/tools/field_check_case.h"

namespace linecalc {

std::optional<fields::SectionKind> SectionKindOf(LineType type) {
  switch (type) {
    case LineType::Microstrip: return fields::SectionKind::Microstrip;
    case LineType::Stripline: return fields::SectionKind::Stripline;
    case LineType::Cpw: return fields::SectionKind::Cpw;
    case LineType::GroundedCpw: return fields::SectionKind::GroundedCpw;
    case LineType::SlotLine: return std::nullopt;
  }
  return std::nullopt;
}

fields::LineDimensions SolverDimensions(LineType type, const KCalculator& calc) {
  const LineDims& dims = calc.Dims(type);
  fields::LineDimensions solver;
  solver.width = dims.W;
  solver.height = dims.H;
  solver.thickness = dims.T;
  if (type == LineType::Cpw || type == LineType::GroundedCpw) solver.gap = dims.G;
  solver.er = calc.er;
  solver.tand = calc.lossTan;
  return solver;
}

}  // namespace linecalc
