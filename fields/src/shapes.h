#pragma once

#include <vector>

#include "fields/cross_section.h"

// The outlines of a cross-section's shapes, for validation and meshing.
namespace fields::detail {

// A conductor's box: its extent in x and y.
struct Bounds {
  double xMin, xMax, yMin, yMax;
};
Bounds BoundsOf(const Conductor& conductor);
Bounds BoundsOf(const DielectricBlock& block);

// The corners of a conductor that is not a circle, anticlockwise. A flat
// rectangle or trapezoid (thickness 0) gives the two ends of its strip.
std::vector<Point> CornersOf(const Conductor& conductor);

// The corners of a block that is not a circle, anticlockwise.
std::vector<Point> CornersOf(const DielectricBlock& block);

// The same polygon anticlockwise (positive signed area).
std::vector<Point> Anticlockwise(std::vector<Point> polygon);

// Twice the signed area of a polygon: positive when anticlockwise.
double TwiceSignedArea(const std::vector<Point>& polygon);

bool IsFlat(const Conductor& conductor);

// The height of the top of the layer stack.
double StackTop(const CrossSection& section);

// The section with its coating, if any, turned into what the solver meshes:
// a layer `overSubstrate` thick on the stack and, around each rectangle or
// trapezoid lying on the stack's top, a polygon block that follows its sides
// and top at the coating's thicknesses, placed before the section's own
// blocks. A section without a coating comes back unchanged.
CrossSection WithCoatingExpanded(const CrossSection& section);

}  // namespace fields::detail
