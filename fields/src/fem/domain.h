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
};

struct DielectricRegion {
  Outline outline;
  double er = 1, tand = 0;
};

struct Domain {
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  std::array<SideCondition, 4> sides{};
  std::vector<ConductorRegion> conductors;
  std::vector<DielectricRegion> dielectrics;  // later ones cover earlier; air elsewhere
  int signals = 0;
  double size = 0;          // of the structure, for tolerances and sizes
  Point centre;             // of the structure
  double tolerance = 0;     // positions closer than this coincide
  int circleSides = 64;     // sides of the polygon that stands for a circle
};

// The domain of a cross-section; with a mirror axis, of the half at
// x >= axis (the half section from FindMirror).
Domain MakeDomain(const CrossSection& section, std::optional<double> mirrorAxis = {});

struct Material {
  double er = 1, tand = 0;
};
Material MaterialAt(const Domain& domain, Point p);

// The label of the conductor that covers a point, or nothing.
std::optional<int> ConductorAt(const Domain& domain, Point p);

// The distance from a point to the nearest conductor.
double ConductorDistance(const Domain& domain, Point p);

}  // namespace fields::detail::fem
