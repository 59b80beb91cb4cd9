// The loss solve's behaviour: bad input refused with a message naming it,
// the roughness models' published values, the pair's modes, and the
// mesh's cost on wide grounds.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fields/line_sections.h"
#include "fields/losses.h"
#include "solve_support.h"

namespace fields::testing {
namespace {

TEST(LossInput, BadInputIsRefusedWithAMessageNamingIt) {
  struct Case {
    const char* name;
    CrossSection section;
    std::vector<double> frequencies;
    LossOptions options;
    const char* message;
  };
  CrossSection zeroConductivity = LossMicrostrip();
  zeroConductivity.conductors[0].conductivity = 0;
  CrossSection negativePlane = LossMicrostrip();
  negativePlane.bottomMetal.conductivity = -1;
  CrossSection flat = LossMicrostrip();
  flat.conductors[0].thickness = 0;
  LossOptions rough;
  rough.roughness = {RoughnessModel::HammerstadBekkadal, 30e-6};
  LossOptions bigNodules;
  bigNodules.roughness = {RoughnessModel::Huray, 0, 20e-6, 1e10};
  const Case cases[] = {
      {"zero conductivity", zeroConductivity, {1e9}, {}, "Conductor 1: conductivity"},
      {"negative plane conductivity", negativePlane, {1e9}, {}, "Bottom ground plane"},
      {"negative frequency", LossMicrostrip(), {-1}, {}, "Frequency"},
      {"not a number", LossMicrostrip(), {std::nan("")}, {}, "Frequency"},
      {"too many points",
       LossMicrostrip(),
       std::vector<double>(kMostFrequencies + 1, 1e9),
       {},
       "At most"},
      {"roughness above the conductor", LossMicrostrip(), {1e9}, rough, "Roughness"},
      {"nodules above the conductor", LossMicrostrip(), {1e9}, bigNodules, "Roughness"},
      {"flat conductor", flat, {1e9}, {}, "thickness"},
  };
  for (const Case& c : cases) {
    try {
      SolveLosses(c.section, c.frequencies, c.options);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const GeometryError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

// The models' published forms at rms = delta (and Huray's loss ratio).
TEST(LossRoughness, FactorsFollowThePublishedFormulas) {
  const double delta = 1e-6;
  const Roughness hammerstad{RoughnessModel::HammerstadBekkadal, delta};
  EXPECT_NEAR(RoughnessFactor(hammerstad, delta).real(), 1 + 2 / std::numbers::pi * std::atan(1.4),
              1e-12);
  const Roughness groiss{RoughnessModel::Groiss, delta};
  EXPECT_NEAR(RoughnessFactor(groiss, delta).real(), 1 + std::exp(-std::pow(0.5, 1.6)), 1e-12);
  const double a = 0.5e-6, n = 1e11;
  const Roughness huray{RoughnessModel::Huray, 0, a, n};
  // Re(K (1 + j)) / 1: Huray's ratio of the rough to the smooth loss.
  const double ratio = (RoughnessFactor(huray, delta) * std::complex<double>(1, 1)).real();
  const double x = delta / a;
  EXPECT_NEAR(ratio, 1 + 6 * std::numbers::pi * n * a * a / (1 + x + x * x / 2), 1e-12);
  EXPECT_GT((RoughnessFactor(huray, delta) * std::complex<double>(1, 1)).imag(), 1);
}

TEST(LossRoughness, RoughnessRaisesTheConductorLossOnly) {
  LossOptions options;
  options.accuracy = kAccuracy;
  const LossSolution smooth = SolveLosses(LossMicrostrip(), {10e9}, options).front();
  options.roughness = {RoughnessModel::HammerstadBekkadal, 1e-6};
  const LossSolution rough = SolveLosses(LossMicrostrip(), {10e9}, options).front();
  const double skin =
      1 / std::sqrt(std::numbers::pi * 10e9 * 1.25663706212e-6 * kCopperConductivity);
  const double k = 1 + 2 / std::numbers::pi * std::atan(1.4 * std::pow(1e-6 / skin, 2));
  EXPECT_NEAR(rough.r(0, 0) / smooth.r(0, 0), k, 1e-9);
  EXPECT_GT(rough.l(0, 0), smooth.l(0, 0));
  EXPECT_GT(rough.line.alphaConductor, smooth.line.alphaConductor);
  EXPECT_NEAR(rough.line.alphaDielectric, smooth.line.alphaDielectric,
              0.05 * smooth.line.alphaDielectric);
}

TEST(LossModes, PairModesAreConsistentAndDcGivesTheDcResistance) {
  CrossSection s = LossMicrostrip();
  s.conductors[0].width = 0.15e-3;
  Conductor second = s.conductors[0];
  second.x = 0.1e-3;
  s.conductors.push_back(second);
  LossOptions options;
  options.accuracy = kAccuracy;
  const std::vector<LossSolution> solved = SolveLosses(s, {0, 5e9}, options);
  const double dc = 1 / (kCopperConductivity * 0.15e-3 * 35e-6);
  EXPECT_NEAR(solved[0].r(0, 0), dc, 1e-9 * dc);
  EXPECT_EQ(solved[0].line.alpha, 0);
  const LossSolution& ac = solved[1];
  ASSERT_TRUE(ac.pair.has_value());
  EXPECT_NEAR(std::abs(ac.r(0, 1) - ac.r(1, 0)), 0, 1e-6 * ac.r(0, 0));
  EXPECT_NEAR(std::abs(ac.pair->differential.zc), 2 * std::abs(ac.pair->odd.zc), 1e-9);
  EXPECT_NEAR(std::abs(ac.pair->common.zc), std::abs(ac.pair->even.zc) / 2, 1e-9);
  EXPECT_GT(ac.pair->odd.alpha, 0);
  EXPECT_NEAR(ac.pair->odd.alpha, ac.pair->odd.alphaConductor + ac.pair->odd.alphaDielectric,
              1e-12);
  EXPECT_GT(ac.r(0, 0), 3 * dc);
}

// An interpolated frequency's answer depends on it alone, not on the other
// frequencies of the call (so a sweep split among threads or runs gives
// the same numbers); it is exact at a node, and between nodes it reports
// its estimated error, which the solve with the frequency's own mesh
// bears out.
TEST(LossInterpolation, AnswersDependOnTheFrequencyAloneAndStayWithinTheirError) {
  const CrossSection s = LossMicrostrip();
  LossOptions options;
  options.accuracy = kAccuracy;
  options.interpolate = true;
  const double node = 1e9, between = 1.3e9;
  const std::vector<LossSolution> together = SolveLosses(s, {0, 2.1e8, node, between}, options);
  const LossSolution alone = SolveLosses(s, {between}, options).front();
  EXPECT_EQ(together[3].r.values, alone.r.values);
  EXPECT_EQ(together[3].l.values, alone.l.values);
  EXPECT_EQ(together[3].line.alpha, alone.line.alpha);
  EXPECT_EQ(together[0].interpolationError, 0);
  EXPECT_EQ(together[2].interpolationError, 0);
  EXPECT_GT(alone.interpolationError, 0);
  EXPECT_EQ(alone.error, alone.statics.error + alone.interpolationError);
  options.interpolate = false;
  const LossSolution solved = SolveLosses(s, {between}, options).front();
  // The interpolation's error and the two meshes' difference.
  const double meshes = 1e-3;
  EXPECT_NEAR(alone.r(0, 0), solved.r(0, 0), (alone.interpolationError + meshes) * solved.r(0, 0));
  EXPECT_NEAR(alone.l(0, 0), solved.l(0, 0), (alone.interpolationError + meshes) * solved.l(0, 0));
  EXPECT_EQ(solved.interpolationError, 0);
}

// A coplanar line's side grounds carry their current near the gap; far out
// the current fades, so a ground thirty times wider costs few more
// unknowns (a mesh as fine along the whole face took minutes and
// gigabytes) and moves R only as the current it carries there.
TEST(LossMesh, AWideSideGroundAddsFewUnknowns) {
  LineDimensions d;
  d.width = 0.3e-3;
  d.gap = 0.15e-3;
  d.height = 0.2e-3;
  d.thickness = 35e-6;
  d.er = 4.4;
  LossOptions options;
  options.accuracy = Accuracy::Fast;
  d.groundWidth = 1e-3;
  const LossSolution narrow = SolveLosses(BuildSection(SectionKind::Cpw, d), {1e9}, options)[0];
  d.groundWidth = 30e-3;
  const LossSolution wide = SolveLosses(BuildSection(SectionKind::Cpw, d), {1e9}, options)[0];
  EXPECT_LT(wide.unknowns, 1.5 * narrow.unknowns);
  d.groundWidth = 10e-3;
  const LossSolution ten = SolveLosses(BuildSection(SectionKind::Cpw, d), {1e9}, options)[0];
  EXPECT_LT(Relative(wide.r(0, 0), ten.r(0, 0)), 1e-3);
}

}  // namespace
}  // namespace fields::testing
