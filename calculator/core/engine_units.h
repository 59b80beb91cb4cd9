#pragma once

#include <stdexcept>

namespace linecalc {

// Inches per metre and metres per inch as used at the engine boundary.
inline constexpr double kInchesPerMetre = 39.37007874015748;
inline constexpr double kMetresPerInch = 0.0254;
// Degrees of phase per hertz per metre of a wave in vacuum (about 360 / c).
inline constexpr double kDegreesPerHertzMetre = 1.20083055164639e-06;

// The dimensions and conductivity of a line in the engine's units.
struct EngineUnits {
  double u = 0.0;      // width (slot line: gap) over height, a plain ratio
  double g = 0.0;      // gap in inches
  double h = 0.0;      // height in inches
  double t = 0.0;      // thickness in inches
  double sigma = 0.0;  // conductivity in siemens per inch
};

// Raised by ToEngineUnits when the values cannot be converted: a height of 0
// or a result beyond the range of a double. The analysis and synthesis
// drivers report it as an evaluation or synthesis error.
class EngineUnitsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Converts the base-unit values (metres, siemens per metre) into engine
// units. `first` is the width, or for slot line the gap. All five results are
// computed on every call.
EngineUnits ToEngineUnits(double first, double gap, double height, double thickness, double sigma);

// dB per inch from the engine into dB per metre.
double LossPerInchToPerMetre(double lossPerInch);

// A length in inches from the engine into metres.
double InchesToMetres(double inches);

// Propagation constant in degrees per metre of a line with the effective
// dielectric constant `eeff` at the frequency `f` in hertz.
double DegPerMetre(double eeff, double f);

}  // namespace linecalc
