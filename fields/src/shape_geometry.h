#pragma once

#include "fields/cross_section.h"

// Distances and overlaps between conductors of any shape, for validation.
namespace fields::detail {

// The distance between two conductors, 0 when they touch or overlap.
double Distance(const Conductor& a, const Conductor& b);

// Whether two conductors share an area (or, for a flat strip, a stretch of
// its length lies inside or along the other).
bool Overlap(const Conductor& a, const Conductor& b);

// Why a polygon's outline cannot be meshed ("crossing sides"), or "" when
// it can.
std::string PolygonProblem(const std::vector<Point>& outline);

}  // namespace fields::detail
