#include "calculator/tools/section_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace linecalc {
namespace {

// Room left around the whole cross-section, as a part of its larger side:
// the ground planes are drawn outside the stack, in this margin.
constexpr double kWholeMargin = 0.06;

SectionRegion Union(const SectionRegion& a, const SectionRegion& b) {
  return {std::min(a.x0, b.x0), std::max(a.x1, b.x1), std::min(a.y0, b.y0), std::max(a.y1, b.y1)};
}

SectionRegion BoundsOf(const std::vector<fields::Point>& points) {
  SectionRegion region{points.front().x, points.front().x, points.front().y, points.front().y};
  for (const fields::Point& p : points) region = Union(region, {p.x, p.x, p.y, p.y});
  return region;
}

double StackTop(const fields::CrossSection& section) {
  double top = 0;
  for (const fields::Layer& layer : section.layers) top += layer.thickness;
  return top;
}

SectionRegion Grown(const SectionRegion& region, double dx, double dy) {
  return {region.x0 - dx, region.x1 + dx, region.y0 - dy, region.y1 + dy};
}

SectionRegion WithAspect(const SectionRegion& region, double aspect) {
  if (!(aspect > 0) || region.Height() <= 0 || region.Width() <= 0) return region;
  const double width = std::max(region.Width(), region.Height() * aspect);
  const double height = width / aspect;
  return Grown(region, (width - region.Width()) / 2, (height - region.Height()) / 2);
}

SectionRegion SignalBounds(const fields::CrossSection& section) {
  std::optional<SectionRegion> bounds;
  for (const fields::Conductor& conductor : section.conductors) {
    if (conductor.role != fields::ConductorRole::Signal) continue;
    const SectionRegion own = BoundsOf(ConductorOutline(conductor));
    bounds = bounds ? Union(*bounds, own) : own;
  }
  return bounds.value_or(SectionBounds(section));
}

}  // namespace

std::vector<fields::Point> ConductorOutline(const fields::Conductor& conductor, int circleCorners) {
  using fields::ConductorShape;
  const double x = conductor.x;
  const double y = conductor.y;
  switch (conductor.shape) {
    case ConductorShape::Polygon: return conductor.outline;
    case ConductorShape::Circle: {
      std::vector<fields::Point> points;
      for (int i = 0; i < circleCorners; ++i) {
        const double angle = 2 * std::numbers::pi * i / circleCorners;
        points.push_back(
            {x + conductor.radius * std::cos(angle), y + conductor.radius * std::sin(angle)});
      }
      return points;
    }
    case ConductorShape::Trapezoid: {
      const double inset = (conductor.width - conductor.topWidth) / 2;
      const double top = y + conductor.thickness;
      return {
          {x, y}, {x + conductor.width, y}, {x + conductor.width - inset, top}, {x + inset, top}};
    }
    case ConductorShape::Rectangle: break;
  }
  const double top = y + conductor.thickness;
  return {{x, y}, {x + conductor.width, y}, {x + conductor.width, top}, {x, top}};
}

SectionRegion SectionBounds(const fields::CrossSection& section) {
  SectionRegion bounds{0, 0, 0, StackTop(section)};
  bool first = true;
  for (const fields::Conductor& conductor : section.conductors) {
    const SectionRegion own = BoundsOf(ConductorOutline(conductor));
    bounds = first ? Union({own.x0, own.x1, 0, StackTop(section)}, own) : Union(bounds, own);
    first = false;
  }
  if (section.box) {
    bounds = Union(bounds,
                   {section.box->left, section.box->right, section.box->bottom, section.box->top});
  }
  if (const auto& shield = section.roundShield) {
    bounds = Union(bounds, {shield->x - shield->radius, shield->x + shield->radius,
                            shield->y - shield->radius, shield->y + shield->radius});
  }
  return bounds;
}

SectionRegion ViewRegion(const fields::CrossSection& section, const SectionRegion& solved,
                         SectionZoom zoom, double aspect) {
  if (zoom == SectionZoom::Strip) {
    const SectionRegion strip = SignalBounds(section);
    const double around = std::max(strip.Width(), strip.Height());
    return WithAspect(Grown(strip, around, around), aspect);
  }
  const SectionRegion all = Union(SectionBounds(section), solved);
  const double margin = kWholeMargin * std::max(all.Width(), all.Height());
  return WithAspect(Grown(all, margin, margin), aspect);
}

}  // namespace linecalc
