#pragma once

#include <optional>

#include "fields/cross_section.h"

// Cross-sections of the common line types, built from the dimensions an
// engineer enters. All lengths in metres.
namespace fields {

enum class SectionKind {
  Microstrip,            // strip on a substrate over a ground plane
  Stripline,             // strip between two ground planes
  Cpw,                   // strip between coplanar grounds, no ground below
  GroundedCpw,           // the same over a ground plane
  CoatedMicrostrip,      // microstrip under a solder mask
  DiffMicrostrip,        // two edge-coupled microstrips
  DiffStripline,         // two edge-coupled striplines
  DiffCoatedMicrostrip,  // two edge-coupled microstrips under a solder mask
};

struct LineDimensions {
  double width = 0;      // strip width
  double gap = 0;        // strip edge to coplanar ground (Cpw, GroundedCpw)
  double spacing = 0;    // edge-to-edge gap of a pair
  double height = 0;     // substrate height; stripline: see below
  double thickness = 0;  // metal thickness
  double er = 1, tand = 0;
  // Stripline: the dielectric between the planes is height + thickness, as in
  // the closed-form stripline, and the strip is centred unless heightAbove
  // gives the distance from its top face to the upper plane.
  std::optional<double> heightAbove{};
  // Width of each coplanar side ground; 0 chooses one wide enough not to
  // matter at the solver's accuracy.
  double groundWidth = 0;
  // Solder mask: thickness over the substrate and over the strip, er, tand.
  double maskThickness = 0, maskEr = 1, maskTand = 0;
};

// Throws GeometryError for dimensions that make no cross-section (a
// heightAbove that puts the strip outside the planes, say), naming the
// dimension. The cross-section as a whole is validated by Solve; a caller
// that only wants to check it calls Validate.
CrossSection BuildSection(SectionKind kind, const LineDimensions& dimensions);

// Whether the section kind is an edge-coupled pair (its impedance is Zdiff).
bool IsPair(SectionKind kind);

}  // namespace fields
