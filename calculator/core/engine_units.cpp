#include "calculator/core/engine_units.h"

#include <cmath>

namespace linecalc {
namespace {

bool AllFinite(const EngineUnits& units) {
  return std::isfinite(units.u) && std::isfinite(units.g) && std::isfinite(units.h) &&
         std::isfinite(units.t) && std::isfinite(units.sigma);
}

}  // namespace

EngineUnits ToEngineUnits(double first, double gap, double height, double thickness, double sigma) {
  // A division by zero gives no trap in C++, only an infinity or a NaN that
  // the engine would take for a line; refuse it here so the caller reports
  // it like any other conversion failure.
  if (height == 0.0) {
    throw EngineUnitsError("Division by zero");
  }
  EngineUnits units;
  units.u = first / height;
  units.g = kInchesPerMetre * gap;
  units.h = kInchesPerMetre * height;
  units.t = kInchesPerMetre * thickness;
  units.sigma = kMetresPerInch * sigma;
  if (!AllFinite(units)) {
    throw EngineUnitsError("Floating point overflow");
  }
  return units;
}

double LossPerInchToPerMetre(double lossPerInch) { return kInchesPerMetre * lossPerInch; }

double InchesToMetres(double inches) { return kMetresPerInch * inches; }

double DegPerMetre(double eeff, double f) { return std::sqrt(eeff) * (kDegreesPerHertzMetre * f); }

}  // namespace linecalc
