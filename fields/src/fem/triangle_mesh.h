#pragma once

#include <array>
#include <vector>

#include "geometry.h"

// A triangle mesh of the domain: corner points and triangles (indices of
// their corners, counter-clockwise). Conductor interiors are not meshed.
namespace fields::detail::fem {

struct Mesh {
  std::vector<Point> points;
  std::vector<std::array<int, 3>> triangles;
};

}  // namespace fields::detail::fem
