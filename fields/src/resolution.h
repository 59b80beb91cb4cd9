#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "fields/cross_section.h"

// What the solver resolves: the lengths it handles, and the smallest feature
// its mesh keeps apart, relative to the size of the cross-section.
// Validation refuses what lies outside; the mesh relies on it.
namespace fields::detail {

// Every length of a cross-section, and its extent, lies in this range. The
// solver itself is scale-free; the range keeps the mesh's smallest cells and
// its far box clear of the floating-point limits and catches lengths entered
// in the wrong unit.
inline constexpr double kShortestLength = 1e-12;  // m
inline constexpr double kLongestLength = 1e3;     // m

// The smallest gap between a signal conductor and another conductor or a
// ground plane, and the narrowest conductor, as a fraction of the
// cross-section's size. The mesh merges outline coordinates closer than a
// tenth of this (the rounding of positions computed from the dimensions),
// and its smallest triangles stay well above the rounding of the
// positions, about 1e-16 of the size.
inline constexpr double kSmallestFeature = 1e-8;
inline constexpr double kMergeFraction = kSmallestFeature / 10;
// A node of the mesh lies on an outline when it is this close to it, as a
// fraction of the larger of the size and the coordinates' magnitude: some
// 500 roundings of the coordinates. The refinement puts nodes far closer to
// a singular edge than the merge distance, so that distance cannot tell a
// node on an outline from one beside it.
inline constexpr double kOnOutlineFraction = 1e-13;

// The box around the conductors, the blocks and the layer stack (y from 0
// to the top of the stack, or beyond where a conductor or block reaches).
struct Extent {
  double xMin, xMax, yMin, yMax;
  double Size() const { return std::max(xMax - xMin, yMax - yMin); }
  // The largest magnitude of its coordinates.
  double Offset() const {
    return std::max({std::abs(xMin), std::abs(xMax), std::abs(yMin), std::abs(yMax)});
  }
  // The distance within which a mesh node lies on an outline of a domain of
  // this size (kOnOutlineFraction).
  double OnOutline(double size) const { return kOnOutlineFraction * std::max(size, Offset()); }
};
Extent ExtentOf(const CrossSection& section);

// A length for a message, in metres ("1e-11 m").
std::string LengthText(double metres);

// Throws GeometryError unless the length lies in the range the solver
// handles; `what` names it ("Width", "Conductor 2: width").
void RequireLengthInRange(double metres, const std::string& what);

}  // namespace fields::detail
