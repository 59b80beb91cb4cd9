/*
 * Turns each line type's analysis export into a residual for the root finder. Every evaluate runs
 * one analysis with the trial value in place of the solved dimension, catches the impedance in a
 * local, and passes it with the return code to the shared residual. The analysis writes loss and
 * eeff straight to the caller's variables, so they follow the latest trial.
 */
#include "synthesis_problems.h"

#include "analysis_export.h"
#include "exceptions.h"
#include "pravelt.h"
#include "trapping_double.h"

namespace pravelt {

KSynthesizeMLine::KSynthesizeMLine(std::int16_t flag, double u, double h, double t, double er,
                                   double tand, double f, double sigma, double* loss, double z0,
                                   double* eeff)
    : flag(flag),
      u(u),
      h(h),
      t(t),
      er(er),
      tand(tand),
      f(f),
      sigma(sigma),
      loss(loss),
      z0(z0),
      eeff(eeff) {}

double KSynthesizeMLine::residual(std::int16_t analysisCode, double z) const {
  // The code is tested before z is used, since a failed analysis may leave z at 0, which would
  // look like a valid residual equal to the target.
  if (analysisCode == kRejected) throw KRangeException();
  if (analysisCode == kInternalError) throw KMathException();
  // Target minus computed value: a target of 50 against 47 gives +3, and this sign selects the
  // advice text.
  return (TrappingDouble(z0) - z).value();
}

double KSynthesizeMLine::evaluate(double x) {
  double z = 0.0;
  const std::int16_t code = MSTRIP(flag, x, h, t, er, tand, f, sigma, loss, &z, eeff);
  return residual(code, z);
}

double KSynthesizeStripLine::evaluate(double x) {
  double z = 0.0;
  const std::int16_t code = SSTRIP(flag, x, h, t, er, tand, f, sigma, loss, &z, eeff);
  return residual(code, z);
}

KSynthesizeSlotLine::KSynthesizeSlotLine(std::int16_t flag, double u, double h, double er,
                                         double tand, double f, double sigma, double* loss,
                                         double z0, double* eeff)
    : KSynthesizeMLine(flag, u, h, 0.0, er, tand, f, sigma, loss, z0, eeff) {}

// SLOT takes no flag, so the stored one has no effect here.
double KSynthesizeSlotLine::evaluate(double x) {
  double z = 0.0;
  double cutoffFrequency = 0.0;  // not needed by the synthesis
  double slotWavelength = 0.0;   // not needed by the synthesis
  const std::int16_t code =
      SLOT(x, h, t, er, tand, f, sigma, loss, &z, eeff, &cutoffFrequency, &slotWavelength);
  return residual(code, z);
}

double KSynthesizeCPW::evaluate(double x) {
  double z = 0.0;
  const std::int16_t code = CPW_M(flag, u, x, h, t, er, tand, f, sigma, loss, &z, eeff);
  return residual(code, z);
}

double KSynthesizeCPWG::evaluate(double x) {
  double z = 0.0;
  const std::int16_t code = CPWG_M(flag, u, x, h, t, er, tand, f, sigma, loss, &z, eeff);
  return residual(code, z);
}

}  // namespace pravelt
