#include "calculator/lines/engine_calls.h"

#include <cstring>

#include "calculator/lines/page_line.h"
#include "pravelt.h"

namespace linecalc {
namespace {

// The flag passed to every engine export: checks on, dispersion included.
constexpr std::int16_t kEngineFlag = 1;

// The longest engine message kept; the engine's own buffer holds 255
// characters and a terminator.
constexpr std::size_t kMaxEngineMessageLength = 255;

// The engine's message as the user sees it. A null text gives `fallback`.
std::string EngineMessage(const char* text, std::string_view fallback) {
  if (text == nullptr) return std::string(fallback);
  return std::string(text, strnlen(text, kMaxEngineMessageLength));
}

bool IsCoplanar(LineType type) { return type == LineType::Cpw || type == LineType::GroundedCpw; }

std::int16_t AnalysisCode(const EngineUnits& in, const Line& line, EngineOutputs& out) {
  const double er = line.er;
  const double tand = line.lossTan;
  const double f = line.freq;
  switch (line.type) {
    case LineType::Microstrip:
      return MSTRIP(kEngineFlag, in.u, in.h, in.t, er, tand, f, in.sigma, &out.loss, &out.z0,
                    &out.eeff);
    case LineType::Stripline:
      return SSTRIP(kEngineFlag, in.u, in.h, in.t, er, tand, f, in.sigma, &out.loss, &out.z0,
                    &out.eeff);
    case LineType::Cpw:
      return CPW_M(kEngineFlag, in.u, in.g, in.h, in.t, er, tand, f, in.sigma, &out.loss, &out.z0,
                   &out.eeff);
    case LineType::GroundedCpw:
      return CPWG_M(kEngineFlag, in.u, in.g, in.h, in.t, er, tand, f, in.sigma, &out.loss, &out.z0,
                    &out.eeff);
    case LineType::SlotLine:
      return SLOT(in.u, in.h, in.t, er, tand, f, in.sigma, &out.loss, &out.z0, &out.eeff,
                  &out.cutoff, &out.slotWavelength);
  }
  return 2;
}

std::int16_t SynthesisCode(EngineUnits& in, const Line& line, EngineOutputs& out,
                           const char*& message) {
  const double er = line.er;
  const double tand = line.lossTan;
  const double f = line.freq;
  const double z0 = line.z0;
  switch (line.type) {
    case LineType::Microstrip:
      return MSTRIP_SYNTH(kEngineFlag, &in.u, in.h, in.t, er, tand, f, in.sigma, &out.loss, z0,
                          &out.eeff, &message);
    case LineType::Stripline:
      return SSTRIP_SYNTH(kEngineFlag, &in.u, in.h, in.t, er, tand, f, in.sigma, &out.loss, z0,
                          &out.eeff, &message);
    case LineType::Cpw:
      return CPW_SYNTH(kEngineFlag, in.u, &in.g, in.h, in.t, er, tand, f, in.sigma, &out.loss, z0,
                       &out.eeff, &message);
    case LineType::GroundedCpw:
      return CPWG_SYNTH(kEngineFlag, in.u, &in.g, in.h, in.t, er, tand, f, in.sigma, &out.loss, z0,
                        &out.eeff, &message);
    case LineType::SlotLine:
      // The slot line has no thickness argument.
      return SLOT_SYNTH(kEngineFlag, &in.u, in.h, er, tand, f, in.sigma, &out.loss, z0, &out.eeff,
                        &message);
  }
  return 1;
}

}  // namespace

EngineUnits EngineInputs(const Line& line) {
  const LineDims& dims = line.dims;
  const double first = line.type == LineType::SlotLine ? dims.G : dims.W;
  return ToEngineUnits(first, dims.G, dims.H, dims.T, line.cond);
}

EngineUnits EngineInputs(LineType type, const KCalculator& calc) {
  return EngineInputs(LineOf(type, calc));
}

EngineAnswer CallAnalysisExport(LineType type, const EngineUnits& units, const KCalculator& calc) {
  return CallAnalysisExport(units, LineOf(type, calc));
}

EngineAnswer CallAnalysisExport(const EngineUnits& units, const Line& line) {
  EngineAnswer answer;
  answer.code = AnalysisCode(units, line, answer.outputs);
  if (answer.code != 0) {
    const char* text = nullptr;
    GETLASTMODELERROR(&text);
    answer.message = EngineMessage(text, kEvaluationErrorText);
  }
  return answer;
}

EngineAnswer CallSynthesisExport(EngineUnits& units, const Line& line) {
  EngineAnswer answer;
  const char* text = nullptr;
  answer.code = SynthesisCode(units, line, answer.outputs, text);
  if (answer.code != 0) answer.message = EngineMessage(text, kSynthesizeErrorText);
  return answer;
}

void StoreSynthesisedDimension(LineType type, const EngineUnits& found, LineDims& dims) {
  // The coplanar exports find the gap in inches, the others the ratio of the
  // dimension to the height.
  dims.*SolvedMember(type) = IsCoplanar(type) ? InchesToMetres(found.g) : found.u * dims.H;
}

}  // namespace linecalc
