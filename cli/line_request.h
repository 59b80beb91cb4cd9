#pragma once

#include <string>

#include "calculator/lines/line.h"
#include "calculator/lines/line_type.h"
#include "calculator/lines/roughness.h"

namespace pravelt_cli {

using linecalc::LineType;

// One line in base units (metres, hertz, siemens per metre, degrees), as the
// window's calculator state holds it. Dimensions a line type does not have
// are ignored.
struct LineInputs {
  LineType type = LineType::Microstrip;
  double width = 0.0;
  double gap = 0.0;
  double height = 0.0;
  double thickness = 0.0;  // not passed for slot line, whose thickness is always 0
  double er = 0.0;
  double tand = 0.0;
  double cond = 0.0;
  double freq = 0.0;
  double length = 0.0;   // physical length: analysis input
  double z0 = 0.0;       // target impedance: synthesis input
  double eLength = 0.0;  // electrical length: synthesis input
  // The conductor's surface; a rough one scales the conductor part of the
  // loss. The default, smooth, gives the engine's loss unchanged.
  linecalc::Roughness roughness;
};

// The electrical characteristics in base units, from the calculator's
// one-line drivers (the window's own).
struct LineResults {
  double z0 = 0.0;
  double eeff = 0.0;
  double loss = 0.0;            // dB per metre
  double beta = 0.0;            // degrees per metre
  double eLength = 0.0;         // degrees
  double length = 0.0;          // metres
  double width = 0.0;           // the width used or found, metres
  double gap = 0.0;             // the gap used or found, metres
  double cutoff = 0.0;          // slot line analysis only: cutoff frequency, Hz
  double slotWavelength = 0.0;  // slot line analysis only: guided wavelength, metres
};

// Success, or the text that explains the failure: the engine's own message
// when the engine refused the case, the window's evaluation or synthesize
// error when the inputs could not be converted.
struct LineOutcome {
  bool ok = true;
  std::string message;
};

// The line of `inputs` as the calculator's drivers take it.
linecalc::Line LineOf(const LineInputs& inputs);

// Analyses the line with the engine: impedance, effective dielectric
// constant and loss from the engine; propagation constant from the
// effective dielectric constant and the frequency; electrical length from
// the physical length. Slot lines also give the cutoff frequency and the
// slot wavelength. A rough conductor's loss replaces the engine's.
LineOutcome AnalyseLine(const LineInputs& inputs, LineResults& results);

// Finds the width (microstrip, stripline) or gap (the other types) that
// gives the target impedance, and the physical length that gives the
// electrical length. A rough conductor's loss at the dimension found replaces
// the engine's.
LineOutcome SynthesizeLine(const LineInputs& inputs, LineResults& results);

}  // namespace pravelt_cli
