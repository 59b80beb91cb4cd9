// Each dielectric's own model (a layer's, a block's, the coating's) and
// each conductor face's own roughness in the loss solve, and Huray's
// nodules fitted to a height.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fields/losses.h"
#include "solve_support.h"

namespace fields::testing {
namespace {

constexpr double kFrequency = 10e9;

// Two strips side by side over the plane, mirror images of each other.
CrossSection RoughPair() {
  CrossSection s = LossMicrostrip();
  s.conductors[0].x = -0.25e-3;
  s.conductors[0].width = 0.15e-3;
  Conductor second = s.conductors[0];
  second.x = 0.1e-3;
  s.conductors.push_back(second);
  return s;
}

LossOptions TestLossOptions() {
  LossOptions options;
  options.accuracy = kAccuracy;
  return options;
}

LossSolution SolveAt(const CrossSection& s, const LossOptions& options = TestLossOptions()) {
  return SolveLosses(s, {kFrequency}, options).front();
}

const Roughness kRough{RoughnessModel::HammerstadBekkadal, 1e-6};

TEST(LossLayerModels, ALayersOwnWidebandModelEqualsTheOptionsModel) {
  LossOptions wideband = TestLossOptions();
  wideband.dielectric = DielectricModel::DjordjevicSarkar;
  wideband.referenceFrequency = 2e9;
  CrossSection own = LossMicrostrip();
  own.layers[0].model = DielectricModel::DjordjevicSarkar;
  own.layers[0].referenceFrequency = 2e9;
  const LossSolution byOptions = SolveAt(LossMicrostrip(), wideband);
  const LossSolution byLayer = SolveAt(own);
  EXPECT_EQ(byLayer.c.values, byOptions.c.values);
  EXPECT_EQ(byLayer.g.values, byOptions.g.values);
  // A layer's constant model overrides the options' wideband one.
  CrossSection constant = LossMicrostrip();
  constant.layers[0].model = DielectricModel::Constant;
  EXPECT_EQ(SolveAt(constant, wideband).c.values, SolveAt(LossMicrostrip()).c.values);
}

// Above the reference frequency the wideband layer's er falls, so a stack
// with one wideband layer has a C between the constant and the
// all-wideband stacks', and which layer it is matters.
TEST(LossLayerModels, OneWidebandLayerLiesBetweenTheExtremes) {
  CrossSection s = LossMicrostrip();
  s.layers = {{0.1e-3, 4.3, 0.02}, {0.1e-3, 3.5, 0.01}};
  const auto with = [&](bool first, bool second) {
    CrossSection t = s;
    if (first) t.layers[0].model = DielectricModel::DjordjevicSarkar;
    if (second) t.layers[1].model = DielectricModel::DjordjevicSarkar;
    return SolveAt(t);
  };
  const LossSolution constant = with(false, false), wideband = with(true, true);
  const LossSolution lower = with(true, false), upper = with(false, true);
  for (const LossSolution* mixed : {&lower, &upper}) {
    EXPECT_LT(mixed->c(0, 0), constant.c(0, 0));
    EXPECT_GT(mixed->c(0, 0), wideband.c(0, 0));
  }
  EXPECT_GT(Relative(lower.c(0, 0), upper.c(0, 0)), 1e-4);
  EXPECT_GT(Relative(lower.g(0, 0), upper.g(0, 0)), 1e-3);
}

// At a wideband layer's own reference frequency its er and tand are the
// given ones, and a constant layer keeps its own under the options'
// wideband model: the stack answers as the all-constant one.
TEST(LossLayerModels, EachLayerKeepsItsOwnModelAndReference) {
  CrossSection s = LossMicrostrip();
  s.layers = {{0.1e-3, 4.3, 0.02}, {0.1e-3, 3.5, 0.01}};
  const LossSolution constant = SolveAt(s);
  s.layers[0].model = DielectricModel::Constant;
  s.layers[1].referenceFrequency = kFrequency;
  LossOptions wideband = TestLossOptions();
  wideband.dielectric = DielectricModel::DjordjevicSarkar;
  const LossSolution own = SolveAt(s, wideband);
  EXPECT_NEAR(own.c(0, 0), constant.c(0, 0), 1e-9 * constant.c(0, 0));
  EXPECT_NEAR(own.g(0, 0), constant.g(0, 0), 1e-9 * constant.g(0, 0));
}

// A sweep's wideband statics come from the lattice's nodes: a frequency's
// C and G do not depend on the other frequencies asked, and they stay
// within the reported error of the solve at the frequency itself.
TEST(LossLayerModels, InterpolatedWidebandStaticsDependOnTheFrequencyAlone) {
  CrossSection s = LossMicrostrip();
  s.layers[0].model = DielectricModel::DjordjevicSarkar;
  LossOptions options = TestLossOptions();
  options.interpolate = true;
  const double between = 3.7e9;
  const LossSolution alone = SolveLosses(s, {between}, options).front();
  const LossSolution together = SolveLosses(s, {1e8, between, 2e10}, options)[1];
  EXPECT_EQ(alone.c.values, together.c.values);
  EXPECT_EQ(alone.g.values, together.g.values);
  EXPECT_EQ(alone.line.alpha, together.line.alpha);
  EXPECT_GT(alone.interpolationError, 0);
  options.interpolate = false;
  const LossSolution solved = SolveLosses(s, {between}, options).front();
  // The interpolation's error and the node's and the frequency's meshes.
  const double tolerance = alone.interpolationError + alone.error + solved.error;
  EXPECT_NEAR(alone.c(0, 0), solved.c(0, 0), tolerance * solved.c(0, 0));
  EXPECT_NEAR(alone.g(0, 0), solved.g(0, 0), tolerance * solved.g(0, 0));
}

// The loss test's microstrip under a solder mask: as a coating following
// the strip, or as a block over the strip beside a layer.
CrossSection Coated(bool asBlock) {
  CrossSection s = LossMicrostrip();
  if (!asBlock) {
    s.coating = Coating{20e-6, 15e-6, 15e-6, 3.6, 0.025};
    return s;
  }
  s.layers.push_back({20e-6, 3.6, 0.025});
  s.blocks.push_back({-0.195e-3, 0.2e-3, 0.39e-3, 55e-6, 3.6, 0.025});
  return s;
}

// A block's or a coating's own wideband model answers as the options'
// wideband model with every other dielectric held constant; the mask
// expanded from a coating (blocks and a layer) keeps the coating's model.
TEST(LossLayerModels, BlocksAndCoatingKeepTheirOwnModel) {
  LossOptions wideband = TestLossOptions();
  wideband.dielectric = DielectricModel::DjordjevicSarkar;
  wideband.referenceFrequency = 2e9;
  for (bool asBlock : {false, true}) {
    CrossSection byOptions = Coated(asBlock);
    byOptions.layers[0].model = DielectricModel::Constant;
    CrossSection own = Coated(asBlock);
    if (asBlock) {
      own.layers[1].model = own.blocks[0].model = DielectricModel::DjordjevicSarkar;
      own.layers[1].referenceFrequency = own.blocks[0].referenceFrequency = 2e9;
    } else {
      own.coating->model = DielectricModel::DjordjevicSarkar;
      own.coating->referenceFrequency = 2e9;
    }
    const LossSolution expected = SolveAt(byOptions, wideband), got = SolveAt(own);
    EXPECT_EQ(got.c.values, expected.c.values) << (asBlock ? "block" : "coating");
    EXPECT_EQ(got.g.values, expected.g.values) << (asBlock ? "block" : "coating");
    EXPECT_LT(got.c(0, 0), SolveAt(Coated(asBlock)).c(0, 0));
  }
}

TEST(LossLayerModels, ABadReferenceFrequencyNamesItsDielectric) {
  CrossSection layer = LossMicrostrip();
  layer.layers.push_back({0.1e-3, 3, 0});
  layer.layers[1].referenceFrequency = -1;
  CrossSection block = Coated(true);
  block.blocks[0].referenceFrequency = 0;
  CrossSection coating = Coated(false);
  coating.coating->referenceFrequency = std::nan("");
  const std::pair<CrossSection, const char*> cases[] = {
      {layer, "Layer 2: the reference frequency"},
      {block, "Dielectric block 1: the reference frequency"},
      {coating, "Coating: the reference frequency"}};
  for (const auto& [section, message] : cases) {
    try {
      SolveAt(section);
      ADD_FAILURE() << message << ": accepted";
    } catch (const GeometryError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

CrossSection WithFaces(CrossSection s, int conductor, bool top, bool bottom, bool sides) {
  ConductorRoughness& r = s.conductors[conductor].roughness;
  if (top) r.top = kRough;
  if (bottom) r.bottom = kRough;
  if (sides) r.sides = kRough;
  return s;
}

// Every face given the options' roughness answers as the options' alone,
// but for the plane's back and sides, which carry next to no current and
// stay smooth.
TEST(LossFaceRoughness, EveryFaceRoughEqualsTheOptionsRoughness) {
  CrossSection faces = WithFaces(RoughPair(), 0, true, true, true);
  faces = WithFaces(faces, 1, true, true, true);
  faces.bottomMetal.roughness = kRough;
  LossOptions rough = TestLossOptions();
  rough.roughness = kRough;
  const LossSolution byOptions = SolveAt(RoughPair(), rough);
  const LossSolution byFaces = SolveAt(faces);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(byFaces.r.values[k], byOptions.r.values[k], 1e-8 * byOptions.r(0, 0));
    EXPECT_NEAR(byFaces.l.values[k], byOptions.l.values[k], 1e-8 * byOptions.l(0, 0));
  }
}

// A strip's rough bottom alone raises R less than all its faces rough, and
// the faces' extra resistances add up to that of all of them.
TEST(LossFaceRoughness, TheFacesShareTheExtraResistance) {
  const double smooth = SolveAt(LossMicrostrip()).r(0, 0);
  const auto extra = [&](bool top, bool bottom, bool sides) {
    return SolveAt(WithFaces(LossMicrostrip(), 0, top, bottom, sides)).r(0, 0) - smooth;
  };
  const double bottom = extra(false, true, false), top = extra(true, false, false);
  const double sides = extra(false, false, true), all = extra(true, true, true);
  EXPECT_GT(bottom, 0);
  EXPECT_GT(top, 0);
  EXPECT_GT(sides, 0);
  EXPECT_LT(bottom, all);
  // The current crowds onto the face toward the plane.
  EXPECT_GT(bottom, top);
  EXPECT_NEAR(bottom + top + sides, all, 1e-9 * all);
}

TEST(LossFaceRoughness, OneRoughStripOfAPairCarriesTheExtraLoss) {
  const LossSolution smooth = SolveAt(RoughPair());
  const LossSolution rough = SolveAt(WithFaces(RoughPair(), 0, true, true, true));
  EXPECT_NEAR(smooth.r(0, 0), smooth.r(1, 1), 1e-3 * smooth.r(0, 0));
  EXPECT_GT(rough.r(0, 0), 1.2 * rough.r(1, 1));
  EXPECT_GT(rough.r(0, 0), smooth.r(0, 0));
  EXPECT_LT(Relative(rough.r(1, 1), smooth.r(1, 1)), 0.05);
  EXPECT_NEAR(rough.r(0, 1), rough.r(1, 0), 1e-6 * rough.r(0, 0));
}

TEST(LossFaceRoughness, APlanesRoughFaceRaisesTheResistance) {
  CrossSection s = LossMicrostrip();
  s.bottomMetal.roughness = kRough;
  const LossSolution smooth = SolveAt(LossMicrostrip()), rough = SolveAt(s);
  EXPECT_GT(rough.r(0, 0), 1.05 * smooth.r(0, 0));
  EXPECT_GT(rough.l(0, 0), smooth.l(0, 0));
}

TEST(LossFaceRoughness, BadFaceRoughnessNamesTheItem) {
  struct Case {
    const char* name;
    CrossSection section;
    const char* message;
  };
  CrossSection tall = LossMicrostrip();
  tall.conductors[0].roughness.bottom = Roughness{RoughnessModel::Groiss, 30e-6};
  CrossSection negative = LossMicrostrip();
  negative.conductors[0].roughness.sides = Roughness{RoughnessModel::Huray, 0, -1e-6, 1e10};
  CrossSection plane = LossMicrostrip();
  plane.bottomMetal.roughness = Roughness{RoughnessModel::HammerstadBekkadal, 40e-6};
  const Case cases[] = {
      {"taller than the strip", tall, "Conductor 1: bottom face roughness: larger"},
      {"negative nodules", negative, "Conductor 1: side faces' roughness: the nodule radius"},
      {"rougher than the plane", plane, "Bottom ground plane: roughness: larger"},
  };
  for (const Case& c : cases) {
    try {
      SolveAt(c.section);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const GeometryError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

// The cannonball stack: Rz = (2 + 2 sqrt(2)) r, 14 nodules on (6 r)^2.
TEST(HurayFit, NodulesFollowTheCannonballStack) {
  struct Case {
    double rz, radius, perArea;
  };
  const Case cases[] = {
      {2 + 2 * std::numbers::sqrt2, 1, 14.0 / 36},
      {4.828427124746190 * 0.5e-6, 0.5e-6, 14.0 / (9e-12)},
  };
  for (const Case& c : cases) {
    const HurayNodules fit = HurayFit(c.rz);
    EXPECT_NEAR(fit.radius, c.radius, 1e-12 * c.radius);
    EXPECT_NEAR(fit.perArea, c.perArea, 1e-9 * c.perArea);
  }
  const double delta = 0.66e-6;
  const HurayNodules fit = HurayFit(3e-6);
  const Roughness given{RoughnessModel::Huray, 0, fit.radius, fit.perArea};
  Roughness fromRz{RoughnessModel::Huray};
  fromRz.rz = 3e-6;
  const Roughness fromRms{RoughnessModel::Huray, 3e-6 / kRzPerRms};
  EXPECT_EQ(RoughnessFactor(fromRz, delta), RoughnessFactor(given, delta));
  EXPECT_NEAR(std::abs(RoughnessFactor(fromRms, delta) - RoughnessFactor(given, delta)), 0, 1e-12);
  EXPECT_EQ(RoughnessHeight(fromRz), 3e-6);
}

}  // namespace
}  // namespace fields::testing
