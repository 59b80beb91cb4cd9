#include "calculator/tools/section_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fields/line_sections.h"

namespace linecalc {
namespace {

using fields::SectionKind;

fields::CrossSection Stripline() {
  fields::LineDimensions d;
  d.width = 0.2e-3;
  d.height = 3.2e-3;
  d.thickness = 35e-6;
  d.er = 4.5;
  return fields::BuildSection(SectionKind::Stripline, d);
}

fields::CrossSection GroundedCpw() {
  fields::LineDimensions d;
  d.width = 0.5e-3;
  d.gap = 0.2e-3;
  d.height = 1.6e-3;
  d.thickness = 35e-6;
  d.er = 4.5;
  return fields::BuildSection(SectionKind::GroundedCpw, d);
}

double StackTop(const fields::CrossSection& section) {
  double top = 0;
  for (const fields::Layer& layer : section.layers) top += layer.thickness;
  return top;
}

// The solver's potential picture covers the strip's surroundings only; a
// view of the whole section must still reach both ground planes, with room
// outside them for the planes themselves, in any shape of view.
TEST(SectionViewTest, WholeViewHoldsEveryPlaneAtAnyAspect) {
  const fields::CrossSection sections[] = {Stripline(), GroundedCpw()};
  for (const fields::CrossSection& section : sections) {
    const double top = StackTop(section);
    const SectionRegion solved{-0.5e-3, 0.5e-3, 0.3 * top, 0.7 * top};
    for (const double aspect : {0.2, 1.0, 2.0, 8.0}) {
      const SectionRegion view = ViewRegion(section, solved, SectionZoom::Whole, aspect);
      EXPECT_NEAR(view.Width() / view.Height(), aspect, 1e-9 * aspect);
      EXPECT_TRUE(view.Contains(solved));
      EXPECT_TRUE(view.Contains(SectionBounds(section)));
      // Room below the bottom plane (and above the top one) for drawing it.
      EXPECT_LT(view.y0, -0.01 * top) << "aspect " << aspect;
      if (section.topGround) {
        EXPECT_GT(view.y1, 1.01 * top) << "aspect " << aspect;
      }
    }
  }
}

TEST(SectionViewTest, StripViewCentresOnTheSignalConductor) {
  const fields::CrossSection section = Stripline();
  const SectionRegion view = ViewRegion(section, {}, SectionZoom::Strip, 2.0);
  const fields::Conductor& strip = section.conductors.front();
  EXPECT_NEAR((view.x0 + view.x1) / 2, strip.x + strip.width / 2, 1e-12);
  const SectionRegion around{strip.x - strip.width, strip.x + 2 * strip.width,
                             strip.y - strip.width, strip.y + strip.thickness + strip.width};
  EXPECT_TRUE(view.Contains(around));
  EXPECT_LT(view.Height(), StackTop(section) / 2);
}

TEST(ConductorOutlineTest, EveryShapeBecomesItsCorners) {
  fields::Conductor rectangle{.x = 1, .y = 2, .width = 4, .thickness = 1};
  EXPECT_EQ(ConductorOutline(rectangle).size(), 4U);
  EXPECT_DOUBLE_EQ(ConductorOutline(rectangle)[2].x, 5);
  EXPECT_DOUBLE_EQ(ConductorOutline(rectangle)[2].y, 3);

  fields::Conductor trapezoid = rectangle;
  trapezoid.shape = fields::ConductorShape::Trapezoid;
  trapezoid.topWidth = 2;
  const auto corners = ConductorOutline(trapezoid);
  EXPECT_DOUBLE_EQ(corners[2].x, 4);  // top face centred: 2..4 over 1..5
  EXPECT_DOUBLE_EQ(corners[3].x, 2);

  fields::Conductor circle{.x = 1, .y = -1, .shape = fields::ConductorShape::Circle, .radius = 2};
  for (const fields::Point& p : ConductorOutline(circle, 12)) {
    EXPECT_NEAR(std::hypot(p.x - 1, p.y + 1), 2, 1e-12);
  }

  fields::Conductor polygon{.shape = fields::ConductorShape::Polygon,
                            .outline = {{0, 0}, {1, 0}, {0, 1}}};
  EXPECT_EQ(ConductorOutline(polygon).size(), 3U);
}

}  // namespace
}  // namespace linecalc
