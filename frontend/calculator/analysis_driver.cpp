#include "calculator/analysis_driver.h"

#include <cstdint>
#include <string>

#include "calculator/engine_results.h"
#include "pravelt.h"

namespace zolmer {
namespace {

// The flag passed to every engine export: checks on, dispersion included.
constexpr std::int16_t kEngineFlag = 1;

// Calls the analysis export of `type` and returns its code.
std::int16_t CallAnalysisExport(LineType type, const EngineUnits& in, const KCalculator& calc,
                                EngineOutputs& out) {
  const double er = calc.er;
  const double tand = calc.lossTan;
  const double f = calc.freq;
  switch (type) {
    case LineType::Microstrip:
      return MSTRIP(kEngineFlag, in.u, in.h, in.t, er, tand, f, in.sigma, &out.loss, &out.z0,
                    &out.eeff);
    case LineType::Stripline:
      return SSTRIP(kEngineFlag, in.u, in.h, in.t, er, tand, f, in.sigma, &out.loss, &out.z0,
                    &out.eeff);
    case LineType::Cpw:
      return CPW_M(kEngineFlag, in.u, in.g, in.h, in.t, er, tand, f, in.sigma, &out.loss,
                   &out.z0, &out.eeff);
    case LineType::GroundedCpw:
      return CPWG_M(kEngineFlag, in.u, in.g, in.h, in.t, er, tand, f, in.sigma, &out.loss,
                    &out.z0, &out.eeff);
    case LineType::SlotLine: {
      double cutoff = 0.0;          // not shown
      double slotWavelength = 0.0;  // not shown
      return SLOT(in.u, in.h, in.t, er, tand, f, in.sigma, &out.loss, &out.z0, &out.eeff,
                  &cutoff, &slotWavelength);
    }
  }
  return 2;
}

}  // namespace

void RunAnalysis(LineType type, KCalculator& calc, MessageSink& messages) {
  EngineOutputs out;
  std::int16_t code = 0;
  try {
    code = CallAnalysisExport(type, EngineInputs(type, calc), calc, out);
  } catch (...) {
    messages.ShowError(kEvaluationErrorText, MessageButton::Cancel);
    return;
  }
  if (code != 0) {
    const char* text = nullptr;
    GETLASTMODELERROR(&text);
    messages.ShowError(EngineMessage(text, kEvaluationErrorText), MessageButton::Cancel);
    return;
  }
  calc.imped = out.z0;
  StoreLineResults(out, calc);
  calc.eLength = calc.beta * calc.length;
}

}  // namespace zolmer
