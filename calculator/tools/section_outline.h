#pragma once

#include <vector>

#include "fields/cross_section.h"

namespace linecalc {

// A region of the cross-section's plane, in metres (y upward).
struct SectionRegion {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;

  double Width() const { return x1 - x0; }
  double Height() const { return y1 - y0; }
  bool Contains(const SectionRegion& other) const {
    return other.x0 >= x0 && other.x1 <= x1 && other.y0 >= y0 && other.y1 <= y1;
  }
};

// The outline of a conductor as the corners of a closed polygon, in metres:
// a rectangle's or trapezoid's four corners (a trapezoid's top face centred
// over its bottom face), a polygon's own corners, or a circle as
// `circleCorners` points on it.
std::vector<fields::Point> ConductorOutline(const fields::Conductor& conductor,
                                            int circleCorners = 48);

// The smallest region holding every conductor, every layer and ground plane
// of `section` (the planes at the bottom and top of the stack) and its
// shields.
SectionRegion SectionBounds(const fields::CrossSection& section);

// What a view of a cross-section shows.
enum class SectionZoom {
  Whole,  // every conductor and plane, and the solved potential
  Strip,  // the signal conductors and their near surroundings
};

// The region a view of `section` shows in an area `aspect` times as wide as
// high, with the same scale across and up: for Whole, the section's bounds
// and `solved` (the region of the potential picture), with room around them
// for the ground planes drawn just outside the stack; for Strip, the signal
// conductors with as much again on each side. The region is widened or
// heightened about its centre to the area's aspect.
SectionRegion ViewRegion(const fields::CrossSection& section, const SectionRegion& solved,
                         SectionZoom zoom, double aspect);

}  // namespace linecalc
