#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "fields/cross_section.h"
#include "resolution.h"

// Validation of a cross-section: every refusal names the item (1-based, in
// the order of the description) and the problem.
namespace fields {
namespace {

[[noreturn]] void Refuse(const std::string& text) { throw GeometryError(text); }

std::string Item(const char* kind, std::size_t index) {
  return std::string(kind) + " " + std::to_string(index + 1);
}

void RequireFinite(double value, const std::string& item, const char* quantity) {
  if (!std::isfinite(value)) Refuse(item + ": " + quantity + " is not a finite number");
}

void CheckLayer(const Layer& layer, std::size_t index) {
  const std::string item = Item("Layer", index);
  RequireFinite(layer.thickness, item, "thickness");
  RequireFinite(layer.er, item, "er");
  RequireFinite(layer.tand, item, "loss tangent");
  if (layer.thickness <= 0) Refuse(item + ": thickness must be greater than 0");
  detail::RequireLengthInRange(layer.thickness, item + ": thickness");
  if (layer.er < 1) Refuse(item + ": er must be at least 1");
  if (layer.tand < 0) Refuse(item + ": loss tangent must not be negative");
}

void CheckBlock(const DielectricBlock& block, std::size_t index, double stackTop,
                const CrossSection& section) {
  const std::string item = Item("Dielectric block", index);
  RequireFinite(block.x, item, "x");
  RequireFinite(block.y, item, "y");
  RequireFinite(block.width, item, "width");
  RequireFinite(block.height, item, "height");
  RequireFinite(block.er, item, "er");
  RequireFinite(block.tand, item, "loss tangent");
  if (block.width <= 0) Refuse(item + ": width must be greater than 0");
  if (block.height <= 0) Refuse(item + ": height must be greater than 0");
  detail::RequireLengthInRange(block.width, item + ": width");
  detail::RequireLengthInRange(block.height, item + ": height");
  if (block.er < 1) Refuse(item + ": er must be at least 1");
  if (block.tand < 0) Refuse(item + ": loss tangent must not be negative");
  if (section.bottomGround && block.y < 0) Refuse(item + " reaches below the bottom ground plane");
  if (section.topGround && block.y + block.height > stackTop)
    Refuse(item + " reaches above the top ground plane");
}

void CheckConductorSize(const Conductor& conductor, const std::string& item) {
  RequireFinite(conductor.x, item, "x");
  RequireFinite(conductor.y, item, "y");
  RequireFinite(conductor.width, item, "width");
  RequireFinite(conductor.thickness, item, "thickness");
  if (conductor.width <= 0) Refuse(item + ": width must be greater than 0");
  if (conductor.thickness < 0) Refuse(item + ": thickness must not be negative");
  detail::RequireLengthInRange(conductor.width, item + ": width");
  if (conductor.thickness > 0)
    detail::RequireLengthInRange(conductor.thickness, item + ": thickness");
}

// A conductor may not reach beyond a ground plane; a signal may not touch one.
void CheckAgainstPlanes(const Conductor& conductor, const std::string& item, double stackTop,
                        const CrossSection& section) {
  const double bottom = conductor.y;
  const double top = conductor.y + conductor.thickness;
  const bool signal = conductor.role == ConductorRole::Signal;
  if (section.bottomGround) {
    if (top < 0 || (top == 0 && conductor.thickness > 0))
      Refuse(item + " lies below the bottom ground plane");
    if (bottom < 0) Refuse(item + " cuts through the bottom ground plane");
    if (bottom == 0 && signal) Refuse(item + " touches the bottom ground plane");
  }
  if (section.topGround) {
    if (bottom > stackTop || (bottom == stackTop && conductor.thickness > 0))
      Refuse(item + " lies above the top ground plane");
    if (top > stackTop) Refuse(item + " cuts through the top ground plane");
    if (top == stackTop && signal) Refuse(item + " touches the top ground plane");
  }
}

// Overlap is a shared stretch of positive length in x and, for thick
// conductors, of positive height; a signal touching any other conductor is a
// short circuit.
void CheckPair(const Conductor& a, std::size_t ia, const Conductor& b, std::size_t ib) {
  const double overlapX = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const double overlapY = std::min(a.y + a.thickness, b.y + b.thickness) - std::max(a.y, b.y);
  if (overlapX < 0 || overlapY < 0) return;
  const bool flat = a.thickness == 0 || b.thickness == 0;
  const bool overlaps = overlapX > 0 && (overlapY > 0 || flat);
  const std::string first = Item("Conductor", ib);
  const std::string second = Item("conductor", ia);
  if (overlaps) Refuse(first + " overlaps " + second);
  if (a.role == ConductorRole::Signal || b.role == ConductorRole::Signal)
    Refuse(first + " touches " + second);
}

// Distance between two conductors' rectangles (0 when they touch).
double Distance(const Conductor& a, const Conductor& b) {
  const double dx = std::max({0.0, b.x - (a.x + a.width), a.x - (b.x + b.width)});
  const double dy = std::max({0.0, b.y - (a.y + a.thickness), a.y - (b.y + b.thickness)});
  return std::hypot(dx, dy);
}

// What the mesh cannot keep apart: a conductor narrower than the smallest
// feature, or a gap below it between a signal and another conductor or a
// ground plane, whose grid lines would merge and short the two. A thinner
// conductor or layer merely becomes a flat one, and a gap between grounds
// joins two conductors at the same potential, so those are left alone.
void CheckResolution(const CrossSection& section, double stackTop) {
  const double size = detail::ExtentOf(section).Size();
  detail::RequireLengthInRange(size, "The cross-section's size");
  const double smallest = detail::kSmallestFeature * size;
  const auto refuseBelow = [&](double length, const std::string& feature) {
    if (length <= 0 || length >= smallest) return;
    char fraction[16];
    std::snprintf(fraction, sizeof fraction, "%g", detail::kSmallestFeature);
    Refuse(feature + " (" + detail::LengthText(length) +
           ") is too small for the solver to resolve: below " + fraction +
           " of the cross-section's size, " + detail::LengthText(size));
  };
  const auto gap = [](const std::string& first, const std::string& second) {
    return "The gap between " + first + " and " + second;
  };
  for (std::size_t i = 0; i < section.conductors.size(); ++i) {
    const Conductor& c = section.conductors[i];
    const std::string item = Item("conductor", i);
    refuseBelow(c.width, Item("Conductor", i) + ": width");
    for (std::size_t k = i + 1; k < section.conductors.size(); ++k) {
      const Conductor& other = section.conductors[k];
      if (c.role == ConductorRole::Signal || other.role == ConductorRole::Signal)
        refuseBelow(Distance(c, other), gap(item, Item("conductor", k)));
    }
    if (c.role != ConductorRole::Signal) continue;
    if (section.bottomGround) refuseBelow(c.y, gap(item, "the bottom ground plane"));
    if (section.topGround)
      refuseBelow(stackTop - (c.y + c.thickness), gap(item, "the top ground plane"));
  }
}

}  // namespace

void Validate(const CrossSection& section) {
  if (section.layers.empty()) Refuse("The cross-section has no dielectric layer");
  double stackTop = 0;
  for (std::size_t i = 0; i < section.layers.size(); ++i) {
    CheckLayer(section.layers[i], i);
    stackTop += section.layers[i].thickness;
  }
  for (std::size_t i = 0; i < section.blocks.size(); ++i)
    CheckBlock(section.blocks[i], i, stackTop, section);

  bool anySignal = false, anyGround = section.bottomGround || section.topGround;
  for (std::size_t i = 0; i < section.conductors.size(); ++i) {
    const Conductor& conductor = section.conductors[i];
    const std::string item = Item("Conductor", i);
    CheckConductorSize(conductor, item);
    CheckAgainstPlanes(conductor, item, stackTop, section);
    for (std::size_t j = 0; j < i; ++j) CheckPair(section.conductors[j], j, conductor, i);
    anySignal = anySignal || conductor.role == ConductorRole::Signal;
    anyGround = anyGround || conductor.role == ConductorRole::Ground;
  }
  if (!anySignal) Refuse("The cross-section has no signal conductor");
  if (!anyGround)
    Refuse("The cross-section has no ground: add a ground plane or a ground conductor");
  CheckResolution(section, stackTop);
}

}  // namespace fields
