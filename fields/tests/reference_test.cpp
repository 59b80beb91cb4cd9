#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "fields/line_sections.h"
#include "fields/solver.h"
#include "references.h"
#include "solve_support.h"

// The solver against exact conformal-mapping results and a published
// formula, one table per family. Each case checks the accuracy target of
// the setting and that the reported error is not below the true one.
namespace fields {
namespace {

using testing::CoplanarStripsZ0;
using testing::CoupledStriplineZ;
using testing::CpwZ0;
using testing::FiniteGroundCpwAirZ0;
using testing::MicrostripAirZ0;
using testing::MicrostripEeff;
using testing::Options;
using testing::Relative;
using testing::StriplineZ0;

struct Setting {
  Accuracy accuracy;
  double tolerance;  // relative
};

// Each accuracy's goal for the largest true error: 0.3 %, 0.05 % and
// 0.002 %.
constexpr Setting kFast{Accuracy::Fast, 0.003}, kNormal{Accuracy::Normal, 0.0005},
    kFine{Accuracy::Fine, 0.00002};
#ifdef FIELDS_QUICK_TESTS
const std::vector<Setting> kSettings = {kFast};
#else
const std::vector<Setting> kSettings = {kFast, kNormal, kFine};
#endif

const char* Name(Accuracy accuracy) {
  switch (accuracy) {
    case Accuracy::Fast: return "fast";
    case Accuracy::Normal: return "normal";
    case Accuracy::Fine: return "fine";
  }
  return "";
}

// The impedance within the tolerance, and an error estimate not below the
// true error.
void ExpectImpedance(double value, double reference, double reported, double tolerance,
                     const std::string& what) {
  const double error = Relative(value, reference);
  EXPECT_LE(error, tolerance) << what << ": " << value << " against " << reference;
  EXPECT_GE(reported, error) << what << ": reported error " << reported;
}

struct StriplineCase {
  double width, spacing, b, er;
};

TEST(ExactReferences, CentredStripline) {
  const std::vector<StriplineCase> cases = {
      {0.2e-3, 0, 1e-3, 1}, {1e-3, 0, 1e-3, 2.2}, {3e-3, 0, 0.5e-3, 10.2}};
  for (const Setting& setting : kSettings) {
    for (const StriplineCase& c : cases) {
      const LineDimensions d{.width = c.width, .height = c.b, .er = c.er};
      const Solution s = Solve(BuildSection(SectionKind::Stripline, d), Options(setting.accuracy));
      ExpectImpedance(
          s.z0, StriplineZ0(c.width, c.b, c.er), s.error, setting.tolerance,
          std::string(Name(setting.accuracy)) + " W/b " + std::to_string(c.width / c.b));
      EXPECT_NEAR(s.eeff, c.er, 1e-9 * c.er);
    }
  }
}

// A shield box whose side walls stand 6 plane spacings from the strip
// leaves a stripline's field untouched (it decays as exp(-pi x / b) between
// the planes, exp(-6 pi) there), so the boxed line keeps the exact
// impedance: a stripline with side walls, and a microstrip in air whose
// box's lid stands as high over the strip as the plane lies under it.
TEST(ExactReferences, StriplinesInAShieldBox) {
  constexpr double kWidth = 0.5e-3, kB = 1e-3, kEr = 2.2;
  CrossSection walled =
      BuildSection(SectionKind::Stripline, {.width = kWidth, .height = kB, .er = kEr});
  CrossSection lidded =
      BuildSection(SectionKind::Microstrip, {.width = kWidth, .height = kB / 2, .er = 1});
  const std::vector<std::pair<CrossSection, double>> cases = {{walled, kEr}, {lidded, 1.0}};
  for (const Setting& setting : kSettings) {
    for (auto [section, er] : cases) {
      const double centre = section.conductors[0].x + kWidth / 2;
      section.box = ShieldBox{centre - 6 * kB, centre + 6 * kB, 0, kB};
      const Solution s = Solve(section, Options(setting.accuracy));
      ExpectImpedance(s.z0, StriplineZ0(kWidth, kB, er), s.error, setting.tolerance,
                      std::string(Name(setting.accuracy)) + " boxed, er " + std::to_string(er));
    }
  }
}

TEST(ExactReferences, EdgeCoupledStripline) {
  const std::vector<StriplineCase> cases = {{0.5e-3, 0.2e-3, 1e-3, 3.5}, {1e-3, 1e-3, 1e-3, 1}};
  for (const Setting& setting : kSettings) {
    for (const StriplineCase& c : cases) {
      const LineDimensions d{.width = c.width, .spacing = c.spacing, .height = c.b, .er = c.er};
      const Solution s =
          Solve(BuildSection(SectionKind::DiffStripline, d), Options(setting.accuracy));
      ASSERT_TRUE(s.modes);
      const auto z = CoupledStriplineZ(c.width, c.spacing, c.b, c.er);
      const std::string name = std::string(Name(setting.accuracy)) + " coupled W/b " +
                               std::to_string(c.width / c.b) + " S/b " +
                               std::to_string(c.spacing / c.b);
      ExpectImpedance(s.modes->zodd, z.odd, s.error, setting.tolerance, name + " odd");
      ExpectImpedance(s.modes->zeven, z.even, s.error, setting.tolerance, name + " even");
    }
  }
}

struct CpwCase {
  double width, gap, er;
};

// The conformal map's substrate is infinitely thick and its grounds
// infinitely wide; a substrate and grounds 1000 times the slot's outer
// width change the impedance by far less than the Fine accuracy (100 times
// moved it by some 1e-5).

TEST(ExactReferences, CpwOnThickSubstrate) {
  const std::vector<CpwCase> cases = {{0.5e-3, 0.1e-3, 9.8}, {0.2e-3, 0.3e-3, 4}};
  for (const Setting& setting : kSettings) {
    for (const CpwCase& c : cases) {
      const double outer = c.width + 2 * c.gap;
      const LineDimensions d{.width = c.width,
                             .gap = c.gap,
                             .height = 1000 * outer,
                             .er = c.er,
                             .groundWidth = 1000 * outer};
      const Solution s = Solve(BuildSection(SectionKind::Cpw, d), Options(setting.accuracy));
      const std::string name = std::string(Name(setting.accuracy)) + " cpw k " +
                               std::to_string(c.width / (c.width + 2 * c.gap));
      ExpectImpedance(s.z0, CpwZ0(c.width, c.gap, c.er), s.error, setting.tolerance, name);
      EXPECT_NEAR(s.eeff, (c.er + 1) / 2, setting.tolerance * (c.er + 1) / 2) << name;
    }
  }
}

// A CPW ten thousand times wider and deeper than its slot: the refinement
// puts nodes beside the strips' edges far closer than the distance under
// which the outlines' coordinates merge (1e-9 of the section's size, here
// 7 nm), and those nodes must stay free. Taken for the strip's, they made
// the Fine answer 0.023 % low while it reported 0.003 %.
TEST(ExactReferences, CpwFarWiderThanItsSlot) {
  constexpr double kW = 0.5e-3, kG = 0.1e-3, kEr = 9.8, kFactor = 1e4;
  const double outer = kW + 2 * kG;
  const LineDimensions d{.width = kW,
                         .gap = kG,
                         .height = kFactor * outer,
                         .er = kEr,
                         .groundWidth = kFactor * outer};
  const Solution s = Solve(BuildSection(SectionKind::Cpw, d), Options(kFine.accuracy));
  ExpectImpedance(s.z0, CpwZ0(kW, kG, kEr), s.error, kFine.tolerance, "fine cpw 1e4 slots wide");
}

// Lines without a ground plane, whose return current flows in the other
// strip or the side grounds only: here the answer also depends on how the
// solver closes the open plane, and the reported error must cover the true
// one.
TEST(ExactReferences, OpenLinesInAir) {
  constexpr double kW = 100e-6, kS = 100e-6, kGroundWidth = 100e-6;
  CrossSection strips;
  strips.layers = {{kW, 1, 0}};
  strips.bottomGround = false;
  strips.conductors = {{-kS / 2 - kW, kW, kW, 0, ConductorRole::Signal},
                       {kS / 2, kW, kW, 0, ConductorRole::Ground}};
  const LineDimensions cpw{
      .width = kW, .gap = kS, .height = kW, .er = 1, .groundWidth = kGroundWidth};
  const struct {
    const char* name;
    CrossSection section;
    double exact;
  } cases[] = {{"coplanar strips", strips, CoplanarStripsZ0(kW, kS)},
               {"cpw without plane", BuildSection(SectionKind::Cpw, cpw),
                FiniteGroundCpwAirZ0(kW, kS, kGroundWidth)}};
  for (const Setting& setting : kSettings) {
    for (const auto& c : cases) {
      const Solution s = Solve(c.section, Options(setting.accuracy));
      const std::string name = std::string(Name(setting.accuracy)) + " " + c.name;
      EXPECT_LE(Relative(s.z0, c.exact), std::min(setting.tolerance, s.error))
          << name << ": " << s.z0 << " against " << c.exact << ", reported error " << s.error;
    }
  }
}

// A round wire over a ground plane: the circle is meshed as a polygon,
// whose error the reported one must include.
TEST(ExactReferences, RoundWireOverPlane) {
  const struct {
    double radius, height, er;
  } cases[] = {{0.25e-3, 1e-3, 1}, {0.1e-3, 0.15e-3, 2.2}};
  for (const Setting& setting : kSettings) {
    for (const auto& c : cases) {
      CrossSection s;
      s.layers = {{4 * c.height, c.er, 0}};
      s.surroundingEr = c.er;  // homogeneous
      Conductor wire;
      wire.shape = ConductorShape::Circle;
      wire.y = c.height;
      wire.radius = c.radius;
      s.conductors = {wire};
      const Solution solution = Solve(s, Options(setting.accuracy));
      ExpectImpedance(
          solution.z0, testing::WireOverPlaneZ0(c.radius, c.height, c.er), solution.error,
          setting.tolerance,
          std::string(Name(setting.accuracy)) + " wire h/a " + std::to_string(c.height / c.radius));
    }
  }
}

// A coaxial line: the domain is the inside of the grounded round shield.
TEST(ExactReferences, Coax) {
  const struct {
    double diameter, outer, er;
  } cases[] = {{0.5e-3, 1.15e-3, 1}, {0.3e-3, 3e-3, 2.1}};
  for (const Setting& setting : kSettings) {
    for (const auto& c : cases) {
      const LineDimensions d{.er = c.er, .diameter = c.diameter, .outerDiameter = c.outer};
      const Solution s = Solve(BuildSection(SectionKind::Coax, d), Options(setting.accuracy));
      ExpectImpedance(s.z0, testing::CoaxZ0(c.diameter, c.outer, c.er), s.error, setting.tolerance,
                      std::string(Name(setting.accuracy)) + " coax b/a " +
                          std::to_string(c.outer / c.diameter));
    }
  }
}

// Twin wires in a homogeneous medium (the kind's spacing runs surface to
// surface, so the centres lie spacing + d apart).
TEST(ExactReferences, TwinWires) {
  const struct {
    double diameter, spacing, er;
  } cases[] = {{0.5e-3, 0.5e-3, 12.9}, {0.2e-3, 0.1e-3, 1}, {0.3e-3, 0.9e-3, 2.2}};
  for (const Setting& setting : kSettings) {
    for (const auto& c : cases) {
      const LineDimensions d{.spacing = c.spacing, .er = c.er, .diameter = c.diameter};
      const Solution s = Solve(BuildSection(SectionKind::TwinWire, d), Options(setting.accuracy));
      ExpectImpedance(s.z0, testing::TwinWireZ0(c.diameter, c.spacing + c.diameter, c.er), s.error,
                      setting.tolerance,
                      std::string(Name(setting.accuracy)) + " twin wires D/d " +
                          std::to_string(1 + c.spacing / c.diameter));
    }
  }
}

struct MicrostripCase {
  double u, er;
};

// Hammerstad and Jensen are accurate to 0.03 % (air impedance) and 0.2 %
// (eeff): the solver must agree within that plus its own tolerance.
TEST(PublishedReferences, ZeroThicknessMicrostrip) {
  constexpr double kAirImpedanceAccuracy = 0.0003, kEeffAccuracy = 0.002;
  const std::vector<MicrostripCase> cases = {{0.2, 4.3}, {1, 9.8}, {5, 2.2}};
  for (const Setting& setting : kSettings) {
    for (const MicrostripCase& c : cases) {
      LineDimensions d;
      d.height = 1e-3;
      d.width = c.u * d.height;
      d.er = c.er;
      const Solution s = Solve(BuildSection(SectionKind::Microstrip, d), Options(setting.accuracy));
      const double airZ0 = s.z0 * std::sqrt(s.eeff);
      const std::string name =
          std::string(Name(setting.accuracy)) + " microstrip u " + std::to_string(c.u);
      EXPECT_LE(Relative(airZ0, MicrostripAirZ0(c.u)), kAirImpedanceAccuracy + setting.tolerance)
          << name;
      EXPECT_LE(Relative(s.eeff, MicrostripEeff(c.u, c.er)), kEeffAccuracy + setting.tolerance)
          << name;
    }
  }
}

}  // namespace
}  // namespace fields
