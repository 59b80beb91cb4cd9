#pragma once

#include <array>
#include <optional>
#include <vector>

#include "fields/cross_section.h"
#include "geometry.h"

// The domain of the finite-element problem: a box standing in for the open
// plane, the conductors (held at their potentials) and the dielectric
// regions, each bounded by an outline (polygon, circle or strip). A new
// conductor or dielectric shape needs only its outline here.
namespace fields::detail::fem {

// What holds each side of the box: 0 V (a ground plane, or the far box
// when a plane reaches it), nothing (zero normal flux), or the mirror axis,
// whose condition depends on the parity of the problem.
enum class SideCondition { Held, Free, MirrorAxis };
enum Side { kBottom = 0, kRight = 1, kTop = 2, kLeft = 3 };

inline constexpr int kGroundLabel = -2;

struct ConductorRegion {
  Outline outline;
  int label;  // the signal's number, or kGroundLabel
  // A hole in the conductor (the bore of a shield tube), meshed although
  // the outline surrounds it.
  std::optional<Outline> bore = std::nullopt;
};

struct DielectricRegion {
  Outline outline;
  double er = 1, tand = 0;
};

struct Material {
  double er = 1, tand = 0;
};

// A layer of the stack: a horizontal band across the whole domain.
struct LayerBand {
  double y0, y1;
  double er = 1, tand = 0;
};

// Within this many sizes of the signals (their extent, or the stack's
// height when larger) from their centre the mesh
// follows every outline and keeps its triangles well shaped. Beyond, the
// field is weak and smooth (a dipole's, or decaying exponentially between
// two planes): the layer interfaces are no longer mesh edges but cut the
// triangles, whose matrices integrate each layer's part (elements.h), and
// the triangles may be long and flat. A thin layer reaching the far box
// would otherwise need triangles as small as its thickness all along it.
inline constexpr double kNearRadius = 30;

struct Domain {
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  std::array<SideCondition, 4> sides{};
  std::vector<ConductorRegion> conductors;
  std::vector<LayerBand> layers;              // bottom to top; air above and below
  std::vector<DielectricRegion> dielectrics;  // cover the layers, later ones earlier ones
  int signals = 0;
  double size = 0;        // of the structure, for tolerances and sizes
  Point centre;           // of the structure
  double nearRadius = 0;  // kNearRadius structure sizes

  bool Near(Point p) const;
  // The band's material at a height (the surrounding medium outside the stack).
  Material LayerAt(double y) const;
  double tolerance = 0;  // positions closer than this coincide
  double onOutline = 0;  // a node this close to a snapped outline lies on it (outline_snap.h)
  int circleSides = 64;  // sides of the polygon that stands for a circle
  Material surrounding;  // above and below the stack where no plane closes it
};

// The domain of a cross-section; with a mirror axis, of the half at
// x >= axis (the half section from FindMirror).
// A circle becomes a polygon of circleSides sides.
Domain MakeDomain(const CrossSection& section, int circleSides,
                  std::optional<double> mirrorAxis = {});

Material MaterialAt(const Domain& domain, Point p);

// The distance from a point to the nearest conductor.
double ConductorDistance(const Domain& domain, Point p);

}  // namespace fields::detail::fem
