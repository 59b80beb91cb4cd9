#include "resolution.h"

#include <cstdio>
#include <limits>

#include "shapes.h"

namespace fields::detail {

Extent ExtentOf(const CrossSection& section) {
  double stackTop = 0;
  for (const Layer& layer : section.layers) stackTop += layer.thickness;
  constexpr double kUnbounded = std::numeric_limits<double>::infinity();
  Extent e{kUnbounded, -kUnbounded, 0, stackTop};
  auto include = [&e](double x, double width, double y, double height) {
    e.xMin = std::min(e.xMin, x);
    e.xMax = std::max(e.xMax, x + width);
    e.yMin = std::min(e.yMin, y);
    e.yMax = std::max(e.yMax, y + height);
  };
  auto includeBounds = [&include](const Bounds& b) {
    include(b.xMin, b.xMax - b.xMin, b.yMin, b.yMax - b.yMin);
  };
  for (const Conductor& c : section.conductors) includeBounds(BoundsOf(c));
  for (const DielectricBlock& b : section.blocks) includeBounds(BoundsOf(b));
  if (section.box)
    includeBounds({section.box->left, section.box->right, section.box->bottom, section.box->top});
  return e;
}

std::string LengthText(double metres) {
  char text[32];
  std::snprintf(text, sizeof text, "%g m", metres);
  return text;
}

void RequireLengthInRange(double metres, const std::string& what) {
  if (metres >= kShortestLength && metres <= kLongestLength) return;
  throw GeometryError(what + " (" + LengthText(metres) +
                      ") is outside the range of lengths the solver handles, from " +
                      LengthText(kShortestLength) + " to " + LengthText(kLongestLength));
}

}  // namespace fields::detail
