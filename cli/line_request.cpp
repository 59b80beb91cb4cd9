#include "cli/line_request.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/engine_units.h"
#include "pravelt.h"

namespace pravelt_cli {
namespace {

// The flag passed to every engine export: checks on, dispersion included.
constexpr std::int16_t kEngineFlag = 1;
// The longest engine message kept; the engine's buffer holds 255 characters
// and a terminator.
constexpr std::size_t kMaxEngineMessageLength = 255;

struct EngineOutputs {
  double loss = 0.0;  // dB per inch
  double z0 = 0.0;
  double eeff = 0.0;
  double cutoff = 0.0;          // Hz, slot line only
  double slotWavelength = 0.0;  // inches, slot line only
};

zolmer::EngineUnits EngineInputs(const LineInputs& in) {
  const double first = in.type == LineType::SlotLine ? in.gap : in.width;
  const double thickness = in.type == LineType::SlotLine ? 0.0 : in.thickness;
  return zolmer::ToEngineUnits(first, in.gap, in.height, thickness, in.cond);
}

LineOutcome Failed(const char* text, const char* fallback) {
  if (text == nullptr) return {false, fallback};
  return {false, std::string(text, strnlen(text, kMaxEngineMessageLength))};
}

std::int16_t CallAnalysisExport(const LineInputs& in, const zolmer::EngineUnits& e,
                                EngineOutputs& out) {
  switch (in.type) {
    case LineType::Microstrip:
      return MSTRIP(kEngineFlag, e.u, e.h, e.t, in.er, in.tand, in.freq, e.sigma, &out.loss,
                    &out.z0, &out.eeff);
    case LineType::Stripline:
      return SSTRIP(kEngineFlag, e.u, e.h, e.t, in.er, in.tand, in.freq, e.sigma, &out.loss,
                    &out.z0, &out.eeff);
    case LineType::Cpw:
      return CPW_M(kEngineFlag, e.u, e.g, e.h, e.t, in.er, in.tand, in.freq, e.sigma, &out.loss,
                   &out.z0, &out.eeff);
    case LineType::GroundedCpw:
      return CPWG_M(kEngineFlag, e.u, e.g, e.h, e.t, in.er, in.tand, in.freq, e.sigma,
                    &out.loss, &out.z0, &out.eeff);
    case LineType::SlotLine:
      return SLOT(e.u, e.h, e.t, in.er, in.tand, in.freq, e.sigma, &out.loss, &out.z0,
                  &out.eeff, &out.cutoff, &out.slotWavelength);
  }
  return 2;
}

// On entry e.u or e.g holds the current value of the dimension to find (the
// engine does not use it); on success it holds the one found.
std::int16_t CallSynthesisExport(const LineInputs& in, zolmer::EngineUnits& e,
                                 EngineOutputs& out, const char*& message) {
  switch (in.type) {
    case LineType::Microstrip:
      return MSTRIP_SYNTH(kEngineFlag, &e.u, e.h, e.t, in.er, in.tand, in.freq, e.sigma,
                          &out.loss, in.z0, &out.eeff, &message);
    case LineType::Stripline:
      return SSTRIP_SYNTH(kEngineFlag, &e.u, e.h, e.t, in.er, in.tand, in.freq, e.sigma,
                          &out.loss, in.z0, &out.eeff, &message);
    case LineType::Cpw:
      return CPW_SYNTH(kEngineFlag, e.u, &e.g, e.h, e.t, in.er, in.tand, in.freq, e.sigma,
                       &out.loss, in.z0, &out.eeff, &message);
    case LineType::GroundedCpw:
      return CPWG_SYNTH(kEngineFlag, e.u, &e.g, e.h, e.t, in.er, in.tand, in.freq, e.sigma,
                        &out.loss, in.z0, &out.eeff, &message);
    case LineType::SlotLine:
      return SLOT_SYNTH(kEngineFlag, &e.u, e.h, in.er, in.tand, in.freq, e.sigma, &out.loss,
                        in.z0, &out.eeff, &message);
  }
  return 1;
}

// Loss, effective dielectric constant and propagation constant, as both
// drivers store them. Fails when the propagation constant is not finite.
bool StoreLineResults(const LineInputs& in, const EngineOutputs& out, LineResults& results) {
  results.loss = zolmer::LossPerInchToPerMetre(out.loss);
  results.eeff = out.eeff;
  results.beta = zolmer::DegPerMetre(out.eeff, in.freq);
  return std::isfinite(results.beta);
}

constexpr const char* kBetaNotFinite = "The propagation constant is not a finite number";

}  // namespace

LineOutcome AnalyseLine(const LineInputs& inputs, LineResults& results) {
  EngineOutputs out;
  std::int16_t code = 0;
  try {
    code = CallAnalysisExport(inputs, EngineInputs(inputs), out);
  } catch (...) {
    return {false, kEvaluationErrorText};
  }
  if (code != 0) {
    const char* text = nullptr;
    GETLASTMODELERROR(&text);
    return Failed(text, kEvaluationErrorText);
  }
  results.z0 = out.z0;
  if (!StoreLineResults(inputs, out, results)) return {false, kBetaNotFinite};
  results.width = inputs.width;
  results.gap = inputs.gap;
  results.length = inputs.length;
  results.eLength = results.beta * inputs.length;
  if (inputs.type == LineType::SlotLine) {
    results.cutoff = out.cutoff;
    results.slotWavelength = zolmer::InchesToMetres(out.slotWavelength);
  }
  return {};
}

LineOutcome SynthesizeLine(const LineInputs& inputs, LineResults& results) {
  EngineOutputs out;
  const char* message = nullptr;
  zolmer::EngineUnits units;
  std::int16_t code = 0;
  try {
    units = EngineInputs(inputs);
    code = CallSynthesisExport(inputs, units, out, message);
  } catch (...) {
    return {false, kSynthesizeErrorText};
  }
  if (code != 0) return Failed(message, kSynthesizeErrorText);

  results.width = inputs.width;
  results.gap = inputs.gap;
  switch (inputs.type) {
    case LineType::Microstrip:
    case LineType::Stripline: results.width = units.u * inputs.height; break;
    case LineType::Cpw:
    case LineType::GroundedCpw: results.gap = zolmer::InchesToMetres(units.g); break;
    case LineType::SlotLine: results.gap = units.u * inputs.height; break;
  }
  results.z0 = inputs.z0;
  if (!StoreLineResults(inputs, out, results)) return {false, kBetaNotFinite};
  results.eLength = inputs.eLength;
  results.length = inputs.eLength / results.beta;
  if (!std::isfinite(results.length)) {
    return {false, "The physical length is not a finite number"};
  }
  return {};
}

}  // namespace pravelt_cli
