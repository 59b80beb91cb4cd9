#pragma once
// Symmetric stripline: a strip of width W and thickness T centred in a
// homogeneous dielectric between two ground planes. A strip thinner than a
// millionth of the height uses the exact zero-thickness formula through the
// elliptic-integral ratio; a thicker strip uses Wheeler's closed form. The
// conductor loss is an incremental-inductance estimate: the model evaluates
// itself once more on a geometry enlarged by the skin depth.
//
// Units are the engine's: u = W/H, lengths in inches, frequency in hertz,
// conductivity in siemens per inch, loss in dB per inch.

#include <cstdint>

#include "line_outputs.h"

namespace pravelt::stripline {

// The flag value that skips the validity checks; only the model's own
// reference evaluation passes it.
inline constexpr std::int16_t kSkipChecksFlag = -1;

// Validity limits, stored just beyond the round numbers the messages quote.
inline constexpr double kMinWidthRatio = 0.099999999999;
inline constexpr double kMaxWidthRatio = 10.00000000001;
inline constexpr double kMinWidthToThickness = 2.49999999999;
inline constexpr double kMaxThicknessRatio = 0.1;

// Below this thickness-to-height ratio the strip counts as infinitely thin.
inline constexpr double kZeroThicknessRatio = 1e-06;

// Exact impedance of an infinitely thin strip (elliptic-integral ratio).
double zeroThicknessImpedance(double u, double er);

// Wheeler's impedance of a strip of thickness ratio x = t/h.
double finiteThicknessImpedance(double u, double x, double er);

// The checks and the computation behind SSTRIP. Returns kSuccess, or
// kRejected with the message stored; faults throw.
std::int16_t analyse(std::int16_t flag, double u, double h, double t, double er, double tand,
                     double f, double sigma, const LineOutputs& out);

}  // namespace pravelt::stripline
