#include "calculator/lines/roughness.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "calculator/core/ascii_case.h"

namespace linecalc {
namespace {

// Hammerstad-Bekkadal: K = 1 + (2/pi) atan(kHammerstadSlope (Delta/delta)^2).
constexpr double kHammerstadSlope = 1.4;
// Groiss: K = 1 + exp(-(delta / (2 Delta))^kGroissExponent).
constexpr double kGroissExponent = 1.6;

struct NamedModel {
  RoughnessModel model;
  std::string_view name;
};

constexpr std::array<NamedModel, 3> kModelNames{{
    {RoughnessModel::Smooth, "smooth"},
    {RoughnessModel::Hammerstad, "hammerstad"},
    {RoughnessModel::Groiss, "groiss"},
}};

double HammerstadFactor(double roughnessOverSkinDepth) {
  return 1.0 + std::numbers::inv_pi * 2.0 *
                   std::atan(kHammerstadSlope * roughnessOverSkinDepth * roughnessOverSkinDepth);
}

double GroissFactor(double roughnessOverSkinDepth) {
  return 1.0 + std::exp(-std::pow(1.0 / (2.0 * roughnessOverSkinDepth), kGroissExponent));
}

}  // namespace

double SkinDepth(double freq, double sigma) {
  // No current flows in a skin at DC or in an insulator: the depth is unbounded.
  if (!(freq > 0.0) || !(sigma > 0.0)) return std::numeric_limits<double>::infinity();
  return std::sqrt(1.0 / (std::numbers::pi * freq * kVacuumPermeability * sigma));
}

double RoughnessFactor(RoughnessModel model, double freq, double rms, double sigma) {
  if (model == RoughnessModel::Smooth || rms == 0.0) return 1.0;
  const double ratio = std::abs(rms) / SkinDepth(freq, sigma);
  switch (model) {
    case RoughnessModel::Smooth: return 1.0;
    case RoughnessModel::Hammerstad: return HammerstadFactor(ratio);
    case RoughnessModel::Groiss:
      // At a ratio of 0 the exponent is infinite and the factor 1, as the
      // limit is; dividing by the ratio would give the same through inf.
      return ratio == 0.0 ? 1.0 : GroissFactor(ratio);
  }
  return 1.0;
}

std::string_view RoughnessModelName(RoughnessModel model) {
  for (const NamedModel& entry : kModelNames) {
    if (entry.model == model) return entry.name;
  }
  return kModelNames.front().name;
}

std::optional<RoughnessModel> RoughnessModelNamed(std::string_view name) {
  for (const NamedModel& entry : kModelNames) {
    if (EqualIgnoringAsciiCase(entry.name, name)) return entry.model;
  }
  return std::nullopt;
}

}  // namespace linecalc
