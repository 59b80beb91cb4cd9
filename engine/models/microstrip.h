#pragma once
// Microstrip: a strip of width W and thickness T on a substrate of height H
// over a ground plane. Impedance and effective dielectric constant follow
// Hammerstad and Jensen with a strip-thickness correction, conductor loss
// follows Pucel, Masse and Hartwig, dielectric loss the filling-factor
// expression; an optional correction adds frequency dispersion.
//
// Units are the engine's: u = W/H, lengths in inches, frequencies in hertz
// (gigahertz inside the model), conductivity in siemens per inch, loss in dB
// per inch.

#include <cstdint>

#include "line_outputs.h"

namespace pravelt::microstrip {

// Validity limits, stored just beyond the round numbers the messages quote so
// that a value exactly at a quoted limit passes.
inline constexpr double kMinWidthRatio = 0.04999999999999;
inline constexpr double kMaxWidthRatio = 20.000000000001;
inline constexpr double kHalfThicknessDivisor = 1.999999999999;  // T <= H/2 and T <= W/2
inline constexpr double kMaxFrequency = 70000000000.01;          // Hz
inline constexpr double kMaxDielectricConstant = 16.00000000001;

// A substrate at or below this dielectric constant counts as air: effective
// dielectric constant 1 and no dispersion correction.
inline constexpr double kAirLikeDielectricConstant = 1.0001;

// A static line: characteristic impedance (ohms) and effective dielectric constant.
struct QuasiStaticLine {
  double z0;
  double eeff;
};

// Hammerstad-Jensen width ratio u1, widened for a strip of thickness t.
double thicknessCorrectedWidthRatio(double u, double t, double h);

// Hammerstad-Jensen impedance of the line with air as dielectric, from u1.
double airImpedance(double u1);

// Hammerstad-Jensen effective dielectric constant with its thickness term,
// from the uncorrected width ratio u.
double effectiveDielectricConstant(double u, double t, double h, double er);

// Pucel-Masse-Hartwig conductor loss, dB per inch; 0 for a thin strip, a
// perfect conductor or zero frequency.
double conductorLoss(double u, double u1, double t, double h, double sigma, double fG, double z0);

// Filling-factor dielectric loss, dB per inch.
double dielectricLoss(double er, double eeff, double tand, double fG);

// Frequency-dispersion correction of the static line at fG gigahertz.
QuasiStaticLine dispersionCorrected(double u, double h, double er, double fG,
                                    const QuasiStaticLine& line);

// The checks and the computation behind MSTRIP. Returns kSuccess, or
// kRejected with the message stored; faults throw.
std::int16_t analyse(std::int16_t flag, double u, double h, double t, double er, double tand,
                     double f, double sigma, const LineOutputs& out);

}  // namespace pravelt::microstrip
