#pragma once

#include <optional>
#include <string_view>

namespace linecalc {

// A correction of the conductor loss for a rough conductor surface. The
// current crowds into a skin of depth delta; once the surface's RMS
// roughness Delta is comparable to delta the current's path lengthens and the
// conductor loss grows by a factor K >= 1.
enum class RoughnessModel {
  Smooth,      // K = 1 exactly: the engine's own loss
  Hammerstad,  // Hammerstad-Bekkadal: K = 1 + (2/pi) atan(1.4 (Delta/delta)^2), at most 2
  Groiss,      // Groiss: K = 1 + exp(-(delta / (2 Delta))^1.6), at most 2
};

// A roughness model and the surface's RMS roughness in metres. The default
// is the smooth conductor.
struct Roughness {
  RoughnessModel model = RoughnessModel::Smooth;
  double rms = 0.0;  // metres

  // True when the loss is the engine's own: the smooth model or a roughness
  // of zero.
  bool IsSmooth() const { return model == RoughnessModel::Smooth || rms == 0.0; }
};

// The permeability of free space, H/m (the conductor is taken non-magnetic).
inline constexpr double kVacuumPermeability = 1.25663706212e-6;

// The skin depth sqrt(1 / (pi f mu0 sigma)) in metres, for a frequency in Hz
// and a conductivity in S/m.
double SkinDepth(double freq, double sigma);

// The conductor-loss factor K of `model` for an RMS roughness `rms` (metres)
// at frequency `freq` (Hz) on a conductor of conductivity `sigma` (S/m).
// Smooth, and any model with rms = 0, give exactly 1.
double RoughnessFactor(RoughnessModel model, double freq, double rms, double sigma);

// The model's name as the command line and the settings spell it:
// "smooth", "hammerstad", "groiss".
std::string_view RoughnessModelName(RoughnessModel model);

// The model named `name` (case-insensitive), or nothing when no model has
// that name.
std::optional<RoughnessModel> RoughnessModelNamed(std::string_view name);

}  // namespace linecalc
