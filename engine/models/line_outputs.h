#pragma once
// Where an analysis export writes its three common results: the caller's
// pointers, handed through unchanged so each model writes them at the step
// where it computes them.

namespace pravelt {

struct LineOutputs {
  double* loss;  // attenuation, dB per inch
  double* z0;    // characteristic impedance, ohms
  double* eeff;  // effective dielectric constant
};

}  // namespace pravelt
