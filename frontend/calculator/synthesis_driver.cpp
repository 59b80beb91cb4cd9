#include "calculator/synthesis_driver.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "calculator/engine_results.h"
#include "pravelt.h"

namespace zolmer {
namespace {

constexpr std::int16_t kEngineFlag = 1;

// Calls the synthesis export of `type`. On entry `in.u` (microstrip,
// stripline, slot line) or `in.g` (the coplanar lines) holds the current
// value of the dimension to find; on success it holds the one found.
std::int16_t CallSynthesisExport(LineType type, EngineUnits& in, const KCalculator& calc,
                                 EngineOutputs& out, const char*& message) {
  const double er = calc.er;
  const double tand = calc.lossTan;
  const double f = calc.freq;
  const double z0 = calc.imped;
  switch (type) {
    case LineType::Microstrip:
      return MSTRIP_SYNTH(kEngineFlag, &in.u, in.h, in.t, er, tand, f, in.sigma, &out.loss, z0,
                          &out.eeff, &message);
    case LineType::Stripline:
      return SSTRIP_SYNTH(kEngineFlag, &in.u, in.h, in.t, er, tand, f, in.sigma, &out.loss, z0,
                          &out.eeff, &message);
    case LineType::Cpw:
      return CPW_SYNTH(kEngineFlag, in.u, &in.g, in.h, in.t, er, tand, f, in.sigma, &out.loss,
                       z0, &out.eeff, &message);
    case LineType::GroundedCpw:
      return CPWG_SYNTH(kEngineFlag, in.u, &in.g, in.h, in.t, er, tand, f, in.sigma, &out.loss,
                        z0, &out.eeff, &message);
    case LineType::SlotLine:
      return SLOT_SYNTH(kEngineFlag, &in.u, in.h, er, tand, f, in.sigma, &out.loss, z0,
                        &out.eeff, &message);
  }
  return 1;
}

// Stores the dimension the engine found: the width for microstrip and
// stripline, the gap for the others.
void StoreSynthesisedDimension(LineType type, const EngineUnits& found, LineDims& dims) {
  switch (type) {
    case LineType::Microstrip:
    case LineType::Stripline: dims.W = found.u * dims.H; break;
    case LineType::Cpw:
    case LineType::GroundedCpw: dims.G = InchesToMetres(found.g); break;
    case LineType::SlotLine: dims.G = found.u * dims.H; break;
  }
}

}  // namespace

void RunSynthesis(LineType type, KCalculator& calc, MessageSink& messages) {
  EngineOutputs out;
  const char* message = nullptr;
  std::int16_t code = 0;
  try {
    EngineUnits units = EngineInputs(type, calc);
    code = CallSynthesisExport(type, units, calc, out, message);
    if (code == 0) StoreSynthesisedDimension(type, units, calc.Dims(type));
  } catch (...) {
    messages.ShowError(kSynthesizeErrorText, MessageButton::Cancel);
    return;
  }
  if (code != 0) {
    messages.ShowError(EngineMessage(message, kSynthesizeErrorText), MessageButton::Cancel);
    return;
  }
  StoreLineResults(out, calc);
  const double length = calc.eLength / calc.beta;
  if (!std::isfinite(length)) {
    throw DerivedResultError("The physical length is not a finite number");
  }
  calc.length = length;
}

}  // namespace zolmer
