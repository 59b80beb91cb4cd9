#include "mqs_domain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "../physical_constants.h"
#include "../resolution.h"
#include "../shapes.h"

namespace fields::detail::fem {
namespace {

// The box lies this many structure sizes beyond the conductors: the
// currents sum to zero, so the potential far away is a dipole's and the
// held box changes the inductance by about (size / distance)^2.
constexpr double kCurrentBoxFactor = 1000;

void RequireConductivity(double sigma, const std::string& what) {
  if (!std::isfinite(sigma) || sigma <= 0)
    throw GeometryError(what + ": conductivity must be a positive number of S/m");
}

void RequireThickness(double t, const std::string& what) {
  if (!std::isfinite(t) || t <= 0) throw GeometryError(what + ": thickness must be positive");
}

Outline SolidOutline(const Conductor& c) {
  if (c.shape == ConductorShape::Circle) return Round({{c.x, c.y}, c.radius});
  Outline outline;
  for (const fields::Point& p : CornersOf(c)) outline.polygon.push_back({p.x, p.y});
  return outline;
}

void AddConductors(const CrossSection& section, MqsDomain& d) {
  for (std::size_t i = 0; i < section.conductors.size(); ++i) {
    const Conductor& c = section.conductors[i];
    const std::string what = "Conductor " + std::to_string(i + 1);
    RequireConductivity(c.conductivity, what);
    if (IsFlat(c))
      throw GeometryError(what + ": the losses need a conductor of non-zero thickness");
    const int group = c.role == ConductorRole::Signal ? d.signals++ : kReturnGroup;
    d.conductors.push_back({SolidOutline(c), std::nullopt, c.conductivity, group, false});
  }
}

void AddPlane(const PlaneMetal& metal, double face, double outward, const std::string& what,
              MqsDomain& d) {
  RequireConductivity(metal.conductivity, what);
  RequireThickness(metal.thickness, what);
  const double back = face + outward * metal.thickness;
  double left = d.box.xMin, right = d.box.xMax;
  if (metal.width > 0) {
    left = d.box.centre.x - metal.width / 2;
    right = d.box.centre.x + metal.width / 2;
  } else {
    d.infinitePlane = true;
  }
  d.conductors.push_back({Rectangle(left, std::min(face, back), right, std::max(face, back)),
                          std::nullopt, metal.conductivity, kReturnGroup, true});
}

void AddShieldTube(const RoundShield& s, MqsDomain& d) {
  RequireConductivity(s.conductivity, "Round shield");
  RequireThickness(s.thickness, "Round shield");
  d.conductors.push_back({Round({{s.x, s.y}, s.radius + s.thickness}),
                          Round({{s.x, s.y}, s.radius}), s.conductivity, kReturnGroup, false});
}

// The far box around the conductors, the planes' metal and the shield.
void SetBox(const CrossSection& section, MqsDomain& d) {
  Extent e = ExtentOf(section);
  if (section.roundShield) {
    const RoundShield& s = *section.roundShield;
    const double r = s.radius + s.thickness;
    e = {std::min(e.xMin, s.x - r), std::max(e.xMax, s.x + r), std::min(e.yMin, s.y - r),
         std::max(e.yMax, s.y + r)};
  }
  if (section.bottomGround) e.yMin = std::min(e.yMin, -section.bottomMetal.thickness);
  if (section.topGround) e.yMax = std::max(e.yMax, StackTop(section) + section.topMetal.thickness);
  Domain& box = d.box;
  box.size = e.Size();
  box.tolerance = kMergeFraction * box.size;
  box.onOutline = e.OnOutline(box.size);
  box.centre = {0.5 * (e.xMin + e.xMax), 0.5 * (e.yMin + e.yMax)};
  box.nearRadius = kNearRadius * box.size;
  const double far = kCurrentBoxFactor * box.size;
  box.xMin = e.xMin - far;
  box.xMax = e.xMax + far;
  box.yMin = e.yMin - far;
  box.yMax = e.yMax + far;
  box.sides.fill(SideCondition::Held);
}

}  // namespace

double SkinDepth(double frequency, double conductivity) {
  if (frequency <= 0) return std::numeric_limits<double>::infinity();
  return 1 / std::sqrt(std::numbers::pi * frequency * kMu0 * conductivity);
}

MqsDomain MakeMqsDomain(const CrossSection& section, int circleSides) {
  if (section.box || section.bottomCutout || section.topCutout)
    throw GeometryError(
        "The losses are not computed for a shield box or a ground plane with a cut-out");
  MqsDomain d;
  d.box.circleSides = circleSides;
  SetBox(section, d);
  AddConductors(section, d);
  if (section.bottomGround) AddPlane(section.bottomMetal, 0, -1, "Bottom ground plane", d);
  if (section.topGround) AddPlane(section.topMetal, StackTop(section), 1, "Top ground plane", d);
  if (section.roundShield) AddShieldTube(*section.roundShield, d);
  for (const MqsConductor& c : d.conductors)
    d.box.conductors.push_back({c.outline, c.group, c.bore});
  return d;
}

}  // namespace fields::detail::fem
