#pragma once
// One synthesis problem per line type: the residual is the target impedance
// minus the impedance the line type's analysis export computes with the trial
// value in place of the solved dimension. Each evaluation also writes the
// analysis's loss and effective dielectric constant to the caller's locations.
//
// An analysis that refuses its inputs (code 1) throws KRangeException, leaving
// its own message as the last-error text; one that fails internally (code 2)
// throws KMathException.

#include <cstdint>

#include "k_synthesize.h"

namespace pravelt {

// Microstrip, solving for u = W/H. Holds the data of every line type.
class KSynthesizeMLine : public KSynthesize {
 public:
  KSynthesizeMLine(std::int16_t flag, double u, double h, double t, double er, double tand,
                   double f, double sigma, double* loss, double z0, double* eeff);

  double evaluate(double x) override;

 protected:
  // The residual for an analysis that returned `analysisCode` and impedance z.
  double residual(std::int16_t analysisCode, double z) const;

  const std::int16_t flag;  // handed to the analysis export unchanged
  const double u;           // W/H (G/H); for the coplanar lines the fixed W/H
  const double h;           // inches
  const double t;           // inches
  const double er;
  const double tand;
  const double f;      // Hz
  const double sigma;  // S/inch
  double* const loss;  // caller's location, dB per inch
  const double z0;     // target impedance, ohms
  double* const eeff;  // caller's location
};

// Stripline, solving for u = W/H.
class KSynthesizeStripLine : public KSynthesizeMLine {
 public:
  using KSynthesizeMLine::KSynthesizeMLine;
  double evaluate(double x) override;
};

// Slot line, solving for u = G/H. It has no thickness: t is 0.
class KSynthesizeSlotLine : public KSynthesizeMLine {
 public:
  KSynthesizeSlotLine(std::int16_t flag, double u, double h, double er, double tand, double f,
                      double sigma, double* loss, double z0, double* eeff);
  double evaluate(double x) override;
};

// Coplanar waveguide, solving for the gap g in inches at a fixed W/H.
class KSynthesizeCPW : public KSynthesizeMLine {
 public:
  using KSynthesizeMLine::KSynthesizeMLine;
  double evaluate(double x) override;
};

// Grounded coplanar waveguide, solving for the gap g in inches.
class KSynthesizeCPWG : public KSynthesizeCPW {
 public:
  using KSynthesizeCPW::KSynthesizeCPW;
  double evaluate(double x) override;
};

}  // namespace pravelt
