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
  EmbeddedMicrostrip,    // microstrip under a cover dielectric
  BroadsideStripline,    // two strips on adjacent layers between two planes
  DiffCpw,               // a pair between coplanar grounds, no ground below
  DiffGroundedCpw,       // the same over a ground plane
  Coax,                  // a round wire in a round shield
  Wire,                  // a round wire over a ground plane
  TwinWire,              // two round wires, one the return of the other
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
  // Solder mask: thickness over the substrate, er, tand; over the strip and
  // on its sides the same thickness unless given.
  double maskThickness = 0, maskEr = 1, maskTand = 0;
  std::optional<double> maskOverTrace{}, maskOnSides{};
  // An etched strip's top face (a trapezoid, centred over the bottom face),
  // given as its width or as the etch factor 2 thickness / (width - top
  // width), the thickness over the undercut of one side; at most one.
  std::optional<double> topWidth{}, etchFactor{};
  // Embedded microstrip: the cover dielectric over the substrate (its
  // thickness, measured from the substrate's top face, holds the strip).
  double coverHeight = 0, coverEr = 1, coverTand = 0;
  // Broadside-coupled stripline: `height` from the lower plane to the lower
  // strip, `spacing` between the strips' facing faces, heightAbove from the
  // upper strip to the upper plane (as height unless given), and the lateral
  // offset of the strips' centres.
  double offset = 0;
  // Round wires: the wire's diameter; a coaxial line's shield diameter
  // (inside); a wire's height from the plane to its centre is `height`; two
  // wires are `spacing` apart, surface to surface, and may each wear a
  // dielectric sleeve. The wires sit in a medium of er and tand.
  double diameter = 0, outerDiameter = 0;
  double sleeveThickness = 0, sleeveEr = 1, sleeveTand = 0;
};

// Throws GeometryError for dimensions that make no cross-section (a
// heightAbove that puts the strip outside the planes, say), naming the
// dimension. The cross-section as a whole is validated by Solve; a caller
// that only wants to check it calls Validate.
CrossSection BuildSection(SectionKind kind, const LineDimensions& dimensions);

// Whether the section kind is a coupled pair (its impedance is Zdiff).
bool IsPair(SectionKind kind);

// Whether the kind's conductors are round wires (no strip width or thickness).
bool IsRoundWire(SectionKind kind);

// A strip's top width from the etch dimensions: the top width, the width
// less the undercut that the etch factor gives, or the width itself.
// Throws GeometryError when the etch leaves no top face.
double TopWidthOf(const LineDimensions& dimensions);

}  // namespace fields
