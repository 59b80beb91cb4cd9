#include "fields/line_sections.h"

#include <cmath>
#include <string>

#include "resolution.h"

// The common line types as cross-sections. Strips are centred on x = 0; a
// pair is placed symmetrically about x = 0.
namespace fields {
namespace {

// Side grounds of a coplanar line, as a multiple of W + 2G, when the user
// leaves their width open. The finite ground moves the impedance by roughly
// (W + 2G)^2 / (4 groundWidth^2) relative, about 1e-4 here, well below the
// finest accuracy.
constexpr double kSideGroundWidthFactor = 50;

[[noreturn]] void Refuse(const std::string& text) { throw GeometryError(text); }

void RequireNotNegative(double value, const std::string& name) {
  if (!std::isfinite(value)) Refuse(name + " is not a finite number");
  if (value < 0) Refuse(name + " must not be negative");
}

// A length that must be positive, and one that may also be 0; either within
// the range the solver handles.
void RequirePositiveLength(double value, const std::string& name) {
  if (!std::isfinite(value)) Refuse(name + " is not a finite number");
  if (value <= 0) Refuse(name + " must be greater than 0");
  detail::RequireLengthInRange(value, name);
}

void RequireLengthOrZero(double value, const std::string& name) {
  RequireNotNegative(value, name);
  if (value > 0) detail::RequireLengthInRange(value, name);
}

bool IsCoated(SectionKind kind) {
  return kind == SectionKind::CoatedMicrostrip || kind == SectionKind::DiffCoatedMicrostrip;
}

bool IsStripline(SectionKind kind) {
  return kind == SectionKind::Stripline || kind == SectionKind::DiffStripline;
}

bool IsCoplanar(SectionKind kind) {
  return kind == SectionKind::Cpw || kind == SectionKind::GroundedCpw;
}

// A dielectric's er and loss tangent; `material` is "" for the substrate or
// "Mask " for the solder mask.
void RequireDielectric(double er, double tand, const std::string& material) {
  if (!std::isfinite(er)) Refuse(material + "er is not a finite number");
  if (er < 1) Refuse(material + "er must be at least 1");
  RequireNotNegative(tand, material.empty() ? "Loss tangent" : material + "loss tangent");
}

// The dimensions themselves; the cross-section built from them is validated
// once, by the solve.
void CheckDimensions(SectionKind kind, const LineDimensions& d) {
  RequirePositiveLength(d.width, "Width");
  RequirePositiveLength(d.height, "Height");
  RequireLengthOrZero(d.thickness, "Thickness");
  RequireDielectric(d.er, d.tand, "");
  if (IsCoplanar(kind)) {
    RequirePositiveLength(d.gap, "Gap");
    RequireLengthOrZero(d.groundWidth, "Ground width");
  }
  if (IsPair(kind)) RequirePositiveLength(d.spacing, "Spacing");
  if (IsCoated(kind)) {
    RequirePositiveLength(d.maskThickness, "Mask thickness");
    RequireDielectric(d.maskEr, d.maskTand, "Mask ");
  }
}

// The bottom face of the strips: on the substrate, or between the planes.
double StripBottom(SectionKind kind, const LineDimensions& d) {
  if (!IsStripline(kind)) return d.height;
  if (!d.heightAbove) return d.height / 2;  // centred in the height + thickness between the planes
  const double above = *d.heightAbove;
  RequireLengthOrZero(above, "Height above");
  const double bottom = d.height - above;
  if (above <= 0 || bottom <= 0)
    Refuse(
        "Height above puts the strip outside the ground planes "
        "(it must lie between 0 and the height)");
  return bottom;
}

// The strips' left edges: one centred strip, or a pair spaced about x = 0.
std::vector<double> StripLefts(SectionKind kind, const LineDimensions& d) {
  if (!IsPair(kind)) return {-d.width / 2};
  return {-d.spacing / 2 - d.width, d.spacing / 2};
}

void AddMask(CrossSection& section, const LineDimensions& d, const std::vector<double>& lefts) {
  section.layers.push_back({d.maskThickness, d.maskEr, d.maskTand});
  for (double left : lefts)
    section.blocks.push_back({left - d.maskThickness, d.height, d.width + 2 * d.maskThickness,
                              d.thickness + d.maskThickness, d.maskEr, d.maskTand});
}

void AddSideGrounds(CrossSection& section, const LineDimensions& d, double y) {
  const double outer = d.width + 2 * d.gap;
  const double groundWidth = d.groundWidth > 0 ? d.groundWidth : kSideGroundWidthFactor * outer;
  section.conductors.push_back(
      {-outer / 2 - groundWidth, y, groundWidth, d.thickness, ConductorRole::Ground});
  section.conductors.push_back({outer / 2, y, groundWidth, d.thickness, ConductorRole::Ground});
}

}  // namespace

CrossSection BuildSection(SectionKind kind, const LineDimensions& d) {
  CheckDimensions(kind, d);
  CrossSection section;
  const double substrate = IsStripline(kind) ? d.height + d.thickness : d.height;
  section.layers.push_back({substrate, d.er, d.tand});
  section.bottomGround = kind != SectionKind::Cpw;
  section.topGround = IsStripline(kind);

  const double bottom = StripBottom(kind, d);
  const std::vector<double> lefts = StripLefts(kind, d);
  for (double left : lefts)
    section.conductors.push_back({left, bottom, d.width, d.thickness, ConductorRole::Signal});
  if (IsCoplanar(kind)) AddSideGrounds(section, d, bottom);
  if (IsCoated(kind)) AddMask(section, d, lefts);
  return section;
}

bool IsPair(SectionKind kind) {
  return kind == SectionKind::DiffMicrostrip || kind == SectionKind::DiffStripline ||
         kind == SectionKind::DiffCoatedMicrostrip;
}

}  // namespace fields
