/*
 * Feeds broken, extreme and sound cross-sections to Solve, BuildSection and Validate, and
 * exercises the solver's memory budget, cancel flag and progress reports. The table-driven tests
 * take a fresh valid starting point for each case, alter it with a lambda and look for a fragment
 * of the message in the GeometryError. Other tests accept either a finite result or a refusal, or
 * check the top width that an etch factor gives. Sound sections are validated as well, so checks
 * that grew too strict would show up here.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fields/line_sections.h"
#include "fields/solver.h"
#include "solve_support.h"

// Hostile cross-sections and options: each is refused with a message naming
// the problem, never a crash, a hang or a non-finite result.
namespace fields {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// No test here compares an impedance with a reference value, so the fast accuracy is enough for
// all the solves.
SolveOptions Quick() { return testing::Options(Accuracy::Fast); }

// The outline alone gives the shape, so position and size stay 0. The role is Ground; a case that
// needs a signal must set it afterwards.
Conductor Polygon(std::vector<Point> outline) {
  Conductor c{0, 0, 0, 0, ConductorRole::Ground, ConductorShape::Polygon};
  c.outline = std::move(outline);
  return c;
}

// For a circle x and y are the centre, whereas for a strip they are the lower left corner.
Conductor Circle(double x, double y, double radius) {
  Conductor c{x, y, 0, 0, ConductorRole::Ground, ConductorShape::Circle};
  c.radius = radius;
  return c;
}

// A microstrip with a ground conductor beside it, 1 mm scale.
CrossSection Base() {
  CrossSection s;
  s.layers = {{1e-3, 4.3, 0.01}};
  // The signal spans x from -0.5 to 0.5 mm and the ground from 1 to 3 mm, both from y = 1 to 1.035
  // mm on top of the layer. The cases below are worked out from these edges. The bottom plane is
  // present unless a case clears bottomGround.
  s.conductors = {{-0.5e-3, 1e-3, 1e-3, 35e-6, ConductorRole::Signal},
                  {1e-3, 1e-3, 2e-3, 35e-6, ConductorRole::Ground}};
  return s;
}

// One way to spoil Base() and the text it must provoke. The message is matched as a substring, so
// wording outside the fragment may change freely.
struct HostileCase {
  const char* name;
  std::function<void(CrossSection&)> change;
  const char* message;  // a part of the expected text
};

TEST(HostileGeometry, EachProblemIsNamed) {
  // Messages count from 1 and the vectors from 0: a change to conductors[1] is reported as
  // conductor 2.
  const std::vector<HostileCase> cases = {
      {"no layer", [](CrossSection& s) { s.layers.clear(); }, "no dielectric layer"},
      {"zero layer", [](CrossSection& s) { s.layers[0].thickness = 0; },
       "Layer 1: thickness must be greater than 0"},
      {"er below 1", [](CrossSection& s) { s.layers[0].er = 0.5; },
       "Layer 1: er must be at least 1"},
      {"negative tand", [](CrossSection& s) { s.layers[0].tand = -0.1; },
       "Layer 1: loss tangent must not be negative"},
      {"NaN er", [](CrossSection& s) { s.layers[0].er = kNaN; },
       "Layer 1: er is not a finite number"},
      {"infinite x", [](CrossSection& s) { s.conductors[1].x = kInf; },
       "Conductor 2: x is not a finite number"},
      {"zero width", [](CrossSection& s) { s.conductors[0].width = 0; },
       "Conductor 1: width must be greater than 0"},
      {"negative thickness", [](CrossSection& s) { s.conductors[0].thickness = -1e-6; },
       "Conductor 1: thickness must not be negative"},
      {"overlap", [](CrossSection& s) { s.conductors[1].x = 0; },
       "Conductor 2 overlaps conductor 1"},
      {"flat strip on a thick one",
       [](CrossSection& s) {
         // A strip of zero thickness lying on the signal's top face at 1.035 mm. They share x from
         // 0 to 0.5 mm but no area, and this must still count as an overlap.
         s.conductors[1] = {0, 1e-3 + 35e-6, 1e-3, 0, ConductorRole::Ground};
       },
       "Conductor 2 overlaps conductor 1"},
      {"signal touching ground", [](CrossSection& s) { s.conductors[1].x = 0.5e-3; },
       "Conductor 2 touches conductor 1"},
      {"through the bottom plane", [](CrossSection& s) { s.conductors[0].y = -10e-6; },
       "Conductor 1 cuts through the bottom ground plane"},
      {"below the bottom plane", [](CrossSection& s) { s.conductors[0].y = -1e-3; },
       "Conductor 1 lies below the bottom ground plane"},
      {"signal on the bottom plane", [](CrossSection& s) { s.conductors[0].y = 0; },
       "Conductor 1 touches the bottom ground plane"},
      {"through the top plane",
       [](CrossSection& s) {
         s.topGround = true;
         // The layer is 1 mm thick, which puts the top plane at y = 1 mm; the trace now runs from
         // 0.99 to 1.025 mm and straddles it.
         s.conductors[0].y = 1e-3 - 10e-6;
       },
       "Conductor 1 cuts through the top ground plane"},
      {"above the top plane",
       [](CrossSection& s) {
         s.topGround = true;
         // From 2 to 2.035 mm the trace is wholly beyond the plane at 1 mm, which has a message of
         // its own, distinct from cutting through.
         s.conductors[0].y = 2e-3;
       },
       "Conductor 1 lies above the top ground plane"},
      {"no signal", [](CrossSection& s) { s.conductors[0].role = ConductorRole::Ground; },
       "no signal conductor"},
      {"no ground",
       [](CrossSection& s) {
         // Both the bottom plane and the only ground conductor have to go, leaving the signal
         // alone.
         s.bottomGround = false;
         s.conductors.pop_back();
       },
       "no ground"},
      {"block below the plane",
       [](CrossSection& s) {
         // The block's values are x, y, width, height, er and loss tangent: it reaches from y =
         // -0.1 to 0.1 mm, across the plane.
         s.blocks.push_back({0, -1e-4, 1e-3, 2e-4, 3, 0});
       },
       "Dielectric block 1 reaches below the bottom ground plane"},
      // Features the mesh cannot keep apart in a section some 3 mm wide.
      {"gap below the resolution", [](CrossSection& s) { s.conductors[1].x = 0.5e-3 + 1e-12; },
       "The gap between conductor 1 and conductor 2 (1e-12 m) is too small for the solver to "
       "resolve"},
      {"diagonal gap below the resolution",
       [](CrossSection& s) {
         // The strip starts 1e-12 m to the right of and 1e-12 m above the signal's top right
         // corner, so the gap is neither purely horizontal nor vertical and has to be measured
         // between corners.
         s.conductors[1] = {0.5e-3 + 1e-12, 1e-3 + 35e-6 + 1e-12, 1e-3, 0, ConductorRole::Ground};
       },
       "The gap between conductor 1 and conductor 2"},
      {"signal just above the plane", [](CrossSection& s) { s.conductors[0].y = 1e-13; },
       "The gap between conductor 1 and the bottom ground plane (1e-13 m) is too small"},
      {"signal just below the top plane",
       [](CrossSection& s) {
         s.topGround = true;
         // The ground strip sits at the height of the top plane; without it the signal's gap is
         // the only problem left.
         s.conductors.pop_back();
         s.conductors[0].y = 1e-3 - 35e-6 - 1e-13;
       },
       "The gap between conductor 1 and the top ground plane"},
      {"width below the resolution", [](CrossSection& s) { s.conductors[1].width = 1e-11; },
       "Conductor 2: width (1e-11 m) is too small for the solver to resolve"},
      {"width out of range", [](CrossSection& s) { s.conductors[0].width = 1e300; },
       "Conductor 1: width (1e+300 m) is outside the range of lengths the solver handles, from "
       "1e-12 m to 1000 m"},
      {"thickness out of range", [](CrossSection& s) { s.conductors[1].thickness = 1e-300; },
       "Conductor 2: thickness (1e-300 m) is outside the range"},
      {"layer out of range", [](CrossSection& s) { s.layers[0].thickness = 1e-300; },
       "Layer 1: thickness (1e-300 m) is outside the range"},
      {"block out of range",
       [](CrossSection& s) {
         // The width is fine; only the height of 10000 m exceeds the upper limit of 1000 m.
         s.blocks.push_back({0, 0, 1e-3, 1e4, 3, 0});
       },
       "Dielectric block 1: height (10000 m) is outside the range"},
      {"extent out of range", [](CrossSection& s) { s.conductors[1].x = 1e9; },
       "The cross-section's size (1e+09 m) is outside the range"},
      {"far from the origin",
       [](CrossSection& s) {
         // Near 1e12 neighbouring doubles are about 0.12 mm apart, so a width of 1 mm keeps only
         // some eight steps. The sizes are in range by themselves; it is their distance from the
         // origin that spoils them.
         for (Conductor& c : s.conductors) c.x += 1e12;
       },
       "too small for their distance"},
      {"block er",
       [](CrossSection& s) {
         s.blocks.push_back({0, 0, 1e-3, 2e-4, 0.9, 0});
       },
       "Dielectric block 1: er must be at least 1"},
      // Shapes other than rectangles, and what surrounds the conductors.
      {"polygon with crossing sides",
       [](CrossSection& s) {
         // The first side, y = x, meets the third, from (2, 1) to (1, 3) mm, at x = y = 5/3 mm.
         // The signed area is 0.5 mm^2, not 0, so a test of the area alone would let this outline
         // pass.
         s.conductors[1] = Polygon({{1e-3, 1e-3}, {2e-3, 2e-3}, {2e-3, 1e-3}, {1e-3, 3e-3}});
       },
       "Conductor 2: the polygon's sides cross"},
      {"polygon of two corners",
       [](CrossSection& s) {
         s.conductors[1] = Polygon({{1e-3, 1e-3}, {2e-3, 2e-3}});
       },
       "Conductor 2: a polygon needs at least three corners"},
      {"polygon with a repeated corner",
       [](CrossSection& s) {
         // The second and third corners are equal; the message names the first of the pair,
         // counted from 1.
         s.conductors[1] = Polygon({{1e-3, 1e-3}, {2e-3, 1e-3}, {2e-3, 1e-3}, {2e-3, 2e-3}});
       },
       "Conductor 2: corner 2 is repeated"},
      {"polygon without area",
       [](CrossSection& s) {
         // Three distinct corners on the line y = 1 mm: none is repeated, yet they enclose
         // nothing.
         s.conductors[1] = Polygon({{1e-3, 1e-3}, {2e-3, 1e-3}, {3e-3, 1e-3}});
       },
       "Conductor 2: the polygon has no area"},
      {"polygon with a NaN corner",
       [](CrossSection& s) {
         // One bad coordinate is enough to refuse the corner.
         s.conductors[1] = Polygon({{1e-3, 1e-3}, {2e-3, kNaN}, {2e-3, 2e-3}});
       },
       "Conductor 2: corner 2 is not a finite number"},
      {"circle of zero radius", [](CrossSection& s) { s.conductors[1] = Circle(2e-3, 2e-3, 0); },
       "Conductor 2: radius must be greater than 0"},
      {"circle over a strip", [](CrossSection& s) { s.conductors[1] = Circle(0, 1.1e-3, 1e-4); },
       "Conductor 2 overlaps conductor 1"},
      {"round signal on the plane",
       [](CrossSection& s) {
         // Centre height and radius are both 0.1 mm, so the lowest point lies exactly on the
         // plane: contact, not a cut.
         s.conductors[0] = Circle(0, 1e-4, 1e-4);
         // Circle() makes a ground, and this case is about a signal's contact with the plane.
         s.conductors[0].role = ConductorRole::Signal;
       },
       "Conductor 1 touches the bottom ground plane"},
      {"circle through the plane",
       [](CrossSection& s) { s.conductors[0] = Circle(0, 0.5e-4, 1e-4); },
       "Conductor 1 cuts through the bottom ground plane"},
      {"polygon over a strip",
       [](CrossSection& s) {
         // No corner of the triangle lies inside the strip. Its left side, x = 0 from y = 0.9 to
         // 1.1 mm, passes right through the strip, so a test of corners alone would miss the
         // overlap.
         s.conductors[1] = Polygon({{0, 0.9e-3}, {1e-3, 0.9e-3}, {0, 1.1e-3}});
       },
       "Conductor 2 overlaps conductor 1"},
      {"etch with a negative top width",
       [](CrossSection& s) {
         s.conductors[0].shape = ConductorShape::Trapezoid;
         s.conductors[0].topWidth = -1e-5;
       },
       "Conductor 1: top width must be greater than 0"},
      {"block with crossing sides",
       [](CrossSection& s) {
         DielectricBlock block;
         block.er = 3;
         // As with the conductor above, two sides meet between their ends: y = x and the line from
         // (1, 0) to (0, 2) mm cross at x = 2/3 mm.
         block.outline = {{0, 0}, {1e-3, 1e-3}, {1e-3, 0}, {0, 2e-3}};
         s.blocks.push_back(block);
       },
       "Dielectric block 1: the polygon's sides cross"},
      {"coating under a top plane",
       [](CrossSection& s) {
         s.topGround = true;
         // The trace moves to the middle of the 1 mm layer, clear of the new top plane, so that
         // the coating is the only thing wrong.
         s.conductors = {{-0.5e-3, 0.5e-3, 1e-3, 35e-6, ConductorRole::Signal}};
         // Thicknesses and material have to be valid, because the coating's check looks at them
         // before it looks at the top plane.
         s.coating = Coating{20e-6, 20e-6, 20e-6, 3.5, 0};
       },
       "The coating needs the top of the stack open"},
      {"coating without thickness",
       [](CrossSection& s) {
         s.coating = Coating{0, 0, 0, 3.5, 0};
       },
       "The coating has no thickness"},
      {"cut-out without its plane",
       [](CrossSection& s) {
         // Base() has a bottom plane only, so this cut-out has nothing to cut.
         s.topCutout = PlaneCutout{0, 1e-3, 1e-3, 1, 0};
       },
       "The top cut-out needs a top ground plane"},
      {"cut-out wider than the box",
       [](CrossSection& s) {
         // The box itself is sound: its floor is on the plane and both conductors are inside. The
         // cut-out, from -10 to 10 mm, runs past walls at -5 and 5 mm.
         s.box = ShieldBox{-5e-3, 5e-3, 0, 5e-3};
         s.bottomCutout = PlaneCutout{0, 20e-3, 1e-3, 1, 0};
       },
       "The bottom cut-out is wider than the shield box"},
      {"box cutting a conductor",
       [](CrossSection& s) {
         // The right wall at 2 mm passes through the ground strip, which spans 1 to 3 mm; the
         // signal stays inside.
         s.box = ShieldBox{-1e-3, 2e-3, 0, 5e-3};
       },
       "The shield box cuts conductor 2"},
      {"box floor off the plane",
       [](CrossSection& s) {
         // Both conductors fit in this box, so only the floor, 1 mm below the plane, can be
         // refused.
         s.box = ShieldBox{-5e-3, 5e-3, -1e-3, 5e-3};
       },
       "The shield box: bottom must be 0 on a bottom ground plane"},
  };
  for (const HostileCase& c : cases) {
    // A new section for each case keeps one change from leaking into the next.
    CrossSection section = Base();
    c.change(section);
    try {
      Solve(section, Quick());
      // A solve that succeeds is a failure here. It is recorded without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << c.name << ": solved";
    } catch (const GeometryError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

// Here BuildSection itself must refuse, before any cross-section reaches the solver, and in terms
// of the line's dimensions, such as "Gap", instead of numbered conductors.
TEST(HostileGeometry, LineDimensionsThatMakeNoSection) {
  struct Case {
    SectionKind kind;
    std::function<void(LineDimensions&)> change;
    const char* message;
  };
  const std::vector<Case> cases = {
      {SectionKind::Microstrip, [](LineDimensions& d) { d.width = -1e-3; },
       "Width must be greater than 0"},
      {SectionKind::Microstrip, [](LineDimensions& d) { d.height = kNaN; },
       "Height is not a finite number"},
      {SectionKind::Cpw, [](LineDimensions& d) { d.gap = 0; }, "Gap must be greater than 0"},
      {SectionKind::DiffMicrostrip, [](LineDimensions& d) { d.spacing = 0; },
       "Spacing must be greater than 0"},
      {SectionKind::CoatedMicrostrip, [](LineDimensions& d) { d.maskThickness = 0; },
       "Mask thickness must be greater than 0"},
      {SectionKind::Stripline, [](LineDimensions& d) { d.heightAbove = 1e-3; },
       "Height above puts the strip outside the ground planes"},
      {SectionKind::Stripline, [](LineDimensions& d) { d.heightAbove = 0; },
       "Height above puts the strip outside the ground planes"},
      {SectionKind::Microstrip, [](LineDimensions& d) { d.er = 0.5; }, "er must be at least 1"},
      {SectionKind::Microstrip, [](LineDimensions& d) { d.width = 1e297; },
       "Width (1e+297 m) is outside the range of lengths the solver handles, from 1e-12 m to "
       "1000 m"},
      {SectionKind::Microstrip, [](LineDimensions& d) { d.width = 1e-303; },
       "Width (1e-303 m) is outside the range"},
      {SectionKind::Cpw, [](LineDimensions& d) { d.gap = 1e5; }, "Gap (100000 m) is outside"},
      {SectionKind::Stripline, [](LineDimensions& d) { d.thickness = 1e-20; },
       "Thickness (1e-20 m) is outside"},
      {SectionKind::Microstrip,
       [](LineDimensions& d) {
         // The top width would be 1 mm - 2 * 0.1 mm / 0.2 = 0, so the sloping sides meet and no
         // flat top remains.
         d.thickness = 0.1e-3;
         d.etchFactor = 0.2;
       },
       "Etch factor leaves no top face"},
      {SectionKind::Microstrip,
       [](LineDimensions& d) {
         // Either value alone determines the top width; with both given they could contradict each
         // other.
         d.topWidth = 0.9e-3;
         d.etchFactor = 2;
       },
       "Give the top width or the etch factor, not both"},
      {SectionKind::Microstrip, [](LineDimensions& d) { d.topWidth = 0; },
       "Top width must be greater than 0"},
      {SectionKind::EmbeddedMicrostrip, [](LineDimensions& d) { d.coverHeight = 0; },
       "Cover height must be greater than 0"},
      {SectionKind::Coax, [](LineDimensions& d) { d.diameter = 0; },
       "Diameter must be greater than 0"},
      {SectionKind::Coax,
       [](LineDimensions& d) {
         d.diameter = 1e-3;
         // Equal diameters leave no room for a dielectric, so equality is refused along with
         // smaller values.
         d.outerDiameter = 1e-3;
       },
       "Outer diameter must be larger than the diameter"},
      {SectionKind::Wire,
       [](LineDimensions& d) {
         // A radius of 1 mm at a height of 1 mm would make the wire touch the plane.
         d.diameter = 2e-3;
         d.height = 1e-3;
       },
       "Height must be more than half the diameter"},
      {SectionKind::TwinWire,
       [](LineDimensions& d) {
         d.diameter = 1e-3;
         // The spacing stays at the common 0.2 mm, while two sleeves of 0.2 mm need 0.4 mm.
         d.sleeveThickness = 0.2e-3;
       },
       "the sleeves would overlap"},
  };
  for (const Case& c : cases) {
    // Common start for all the kinds; fields not named keep their defaults. The height of 1 mm is
    // also what makes a heightAbove of 1 mm fall outside the stripline's planes.
    LineDimensions d{.width = 1e-3, .gap = 0.2e-3, .spacing = 0.2e-3, .height = 1e-3, .er = 4};
    c.change(d);
    try {
      BuildSection(c.kind, d);
      ADD_FAILURE() << c.message << ": built";
    } catch (const GeometryError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(HostileGeometry, ExtremeProportionsGiveFiniteResultsOrARefusal) {
  // Width to height runs from 1e-6 to 1e9. The last pair sits on the lower limit of lengths, 1e-12
  // m, and its thickness, a third of the width, falls below it.
  const std::vector<std::pair<double, double>> widthAndHeight = {
      {1e-9, 1e-3}, {1, 1e-9}, {1e-3, 1e3}, {1e-12, 1e-12}};
  for (const auto& [width, height] : widthAndHeight) {
    const LineDimensions d{.width = width, .height = height, .thickness = width / 3, .er = 4};
    try {
      // Either outcome is accepted: a finite, positive impedance with a finite error, or one of
      // the two refusals caught below. Any other exception fails the test.
      const Solution s = Solve(BuildSection(SectionKind::Microstrip, d), Quick());
      EXPECT_TRUE(std::isfinite(s.z0) && s.z0 > 0) << width << " " << height;
      EXPECT_TRUE(std::isfinite(s.error)) << width << " " << height;
    } catch (const MeshTooLarge&) {
    } catch (const GeometryError&) {
    }
  }
}

TEST(SolveControl, MemoryBudgetRefusesWithAdvice) {
  SolveOptions options = Quick();
  // In bytes, far too few for a mesh, so the solve must stop with MeshTooLarge and advise a
  // coarser accuracy.
  options.memoryBudget = 1000;
  try {
    Solve(Base(), options);
    FAIL() << "solved within 1000 bytes";
  } catch (const MeshTooLarge& e) {
    EXPECT_NE(std::string(e.what()).find("coarser accuracy"), std::string::npos) << e.what();
  }
}

TEST(SolveControl, CancelFlagEndsTheSolve) {
  // Already set before the call, so the solve has to notice it without any progress. The options
  // hold only a pointer, so the flag must outlive Solve.
  std::atomic<bool> cancel{true};
  SolveOptions options = Quick();
  options.cancel = &cancel;
  EXPECT_THROW(Solve(Base(), options), SolveCancelled);
}

TEST(SolveControl, CancelDuringProgressEndsTheSolve) {
  std::atomic<bool> cancel{false};
  SolveOptions options = Quick();
  options.cancel = &cancel;
  // The flag is raised from inside the running solve, once more than a tenth is reported. A solver
  // that read the flag only at its start would run to the end and fail this test.
  options.progress = [&](double fraction) {
    if (fraction > 0.1) cancel = true;
  };
  EXPECT_THROW(Solve(Base(), options), SolveCancelled);
}

TEST(SolveControl, ProgressRisesToOne) {
  std::vector<double> reported;
  SolveOptions options = Quick();
  options.progress = [&](double fraction) { reported.push_back(fraction); };
  Solve(Base(), options);
  // ASSERT, not EXPECT: with an empty vector the test must end before front() and back() are
  // called.
  ASSERT_GE(reported.size(), 3u);
  // Equal neighbours count as sorted, so a fraction may be reported twice but may not fall back.
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
  EXPECT_EQ(reported.front(), 0);
  EXPECT_EQ(reported.back(), 1);
}

TEST(SolveControl, FrequencyMustBeFiniteAndNotNegative) {
  // The section is sound, so the frequency alone causes the refusal. NaN needs its own case
  // because a plain test for a value below 0 does not catch it.
  for (double frequency : {-1.0, kNaN, kInf}) {
    SolveOptions options = Quick();
    options.frequency = frequency;
    EXPECT_THROW(Solve(Base(), options), GeometryError) << frequency;
  }
}

}  // namespace
}  // namespace fields

namespace fields {
namespace {

// An etch factor F = 2 T / (W - W2) gives the top width W2 = W - 2 T / F.
TEST(LineSections, EtchFactorGivesTheTopWidth) {
  LineDimensions d{.width = 1e-3, .height = 1e-3, .thickness = 50e-6, .er = 4};
  // With neither etch factor nor top width set, the sides are upright and the top is as wide as
  // the base.
  EXPECT_EQ(TopWidthOf(d), 1e-3);
  d.etchFactor = 2;
  // 1 mm - 2 * 50 um / 2 = 0.95 mm.
  EXPECT_DOUBLE_EQ(TopWidthOf(d), 0.95e-3);
  const CrossSection section = BuildSection(SectionKind::Microstrip, d);
  EXPECT_EQ(section.conductors[0].shape, ConductorShape::Trapezoid);
  EXPECT_DOUBLE_EQ(section.conductors[0].topWidth, 0.95e-3);
  // The factor must be cleared before a top width is set, since BuildSection refuses both
  // together.
  d.etchFactor.reset();
  d.topWidth = 1.1e-3;  // etched from below: the narrow face down
  EXPECT_DOUBLE_EQ(BuildSection(SectionKind::Microstrip, d).conductors[0].topWidth, 1.1e-3);
}

// Every kind builds a cross-section that passes validation.
TEST(LineSections, EveryKindBuildsASoundSection) {
  // One set of dimensions that suits each kind: the sleeves need 0.1 mm of the 0.2 mm spacing, the
  // outer diameter exceeds the inner one, and the height is more than half the diameter. Fields a
  // kind has no use for must not make it fail.
  LineDimensions d{.width = 0.3e-3,
                   .gap = 0.2e-3,
                   .spacing = 0.2e-3,
                   .height = 0.5e-3,
                   .thickness = 35e-6,
                   .er = 4,
                   .maskThickness = 20e-6,
                   .maskEr = 3.5,
                   .coverHeight = 0.2e-3,
                   .coverEr = 3.8,
                   .diameter = 0.4e-3,
                   .outerDiameter = 1.5e-3,
                   .sleeveThickness = 0.05e-3,
                   .sleeveEr = 2.1};
  // Relies on the enumerators running from 0 without gaps and on TwinWire being the last; a kind
  // added after it would go untested.
  for (int k = 0; k <= static_cast<int>(SectionKind::TwinWire); ++k) {
    const auto kind = static_cast<SectionKind>(k);
    EXPECT_NO_THROW(Validate(BuildSection(kind, d))) << "kind " << k;
  }
}

// Shapes other than rectangles that make a sound cross-section: a trapezoid
// signal between a round ground wire and a polygon ground drawn clockwise,
// under a coating, over a cut-out plane, inside a shield box.
TEST(ShapeGeometry, SoundShapesPassValidation) {
  // The conductors keep well apart: the wire spans x from -2.2 to -1.8 mm, the trace -0.5 to 0.5
  // mm and the polygon 1 to 2 mm.
  CrossSection s;
  s.layers = {{1e-3, 4.3, 0.01}};
  Conductor trace{-0.5e-3, 1e-3, 1e-3, 35e-6, ConductorRole::Signal, ConductorShape::Trapezoid};
  trace.topWidth = 0.9e-3;
  Conductor wire{-2e-3, 1.5e-3, 0, 0, ConductorRole::Ground, ConductorShape::Circle};
  wire.radius = 0.2e-3;
  Conductor block{0, 0, 0, 0, ConductorRole::Ground, ConductorShape::Polygon};
  block.outline = {{1e-3, 1e-3}, {1.5e-3, 2e-3}, {2e-3, 1e-3}};
  s.conductors = {trace, wire, block};
  s.coating = Coating{20e-6, 15e-6, 10e-6, 3.5, 0.02};
  // The cut-out ends at -1 and 1 mm, inside the walls of the box at -5 and 5 mm.
  s.bottomCutout = PlaneCutout{0, 2e-3, 0.5e-3, 4.3, 0.01};
  s.box = ShieldBox{-5e-3, 5e-3, 0, 5e-3};
  EXPECT_NO_THROW(Validate(s));
  block.outline = {{1e-3, 1e-3}, {2e-3, 1e-3}, {1.5e-3, 2e-3}};  // anticlockwise
  // The section holds its own copy of the polygon, so the reversed outline has to be stored again
  // before it is validated. Both directions must pass, although the signed area changes its sign.
  s.conductors[2] = block;
  EXPECT_NO_THROW(Validate(s));
}

}  // namespace
}  // namespace fields
