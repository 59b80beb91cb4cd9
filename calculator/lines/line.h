#pragma once

#include "calculator/lines/line_type.h"

namespace linecalc {

// The dimensions of one line type, in metres. Microstrip and stripline never
// use G; slot line never uses W and keeps T at 0.
struct LineDims {
  double W = 0.0;  // strip width
  double H = 0.0;  // substrate height; for stripline the ground-plane spacing
  double T = 0.0;  // conductor thickness
  double G = 0.0;  // gap
};

// One line, in base units: what an analysis or a synthesis reads.
struct Line {
  LineType type = LineType::Microstrip;
  LineDims dims;
  double er = 0.0;       // relative dielectric constant
  double lossTan = 0.0;  // dielectric loss tangent
  double cond = 0.0;     // conductivity, S/m
  double freq = 0.0;     // frequency, Hz
  double length = 0.0;   // physical length, m: analysis input
  double z0 = 0.0;       // target impedance, ohms: synthesis input
  double eLength = 0.0;  // electrical length, degrees: synthesis input
};

// What an analysis or a synthesis of one line gives, in base units.
struct LineResults {
  LineDims dims;                // the dimensions used, with the one a synthesis found
  double z0 = 0.0;              // ohms; the target for a synthesis
  double eeff = 0.0;            // effective dielectric constant
  double loss = 0.0;            // dB per metre
  double beta = 0.0;            // degrees per metre
  double eLength = 0.0;         // degrees
  double length = 0.0;          // metres
  double cutoff = 0.0;          // slot line analysis only: cutoff frequency, Hz
  double slotWavelength = 0.0;  // slot line analysis only: guided wavelength, metres
};

}  // namespace linecalc
