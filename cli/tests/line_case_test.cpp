#include "cli/line_case.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cli/sweep.h"
#include "cli/usage_error.h"
#include "pravelt.h"

namespace pravelt_cli {
namespace {

constexpr double kInchesPerMetre = 39.37007874015748;

TEST(LineCase, FirstStartValuesAreTheWindowDefaults) {
  LineCase microstrip;
  const LineInputs in = ToLineInputs(microstrip);
  EXPECT_EQ(in.width, 100 * 0.000001);
  EXPECT_EQ(in.height, 100 * 0.000001);
  EXPECT_EQ(in.thickness, 1 * 0.000001);
  EXPECT_EQ(in.freq, 10 * 1e9);
  EXPECT_EQ(in.cond, 4.1e7);
  EXPECT_EQ(in.length, 1000 * 0.000001);
  EXPECT_EQ(in.tand, 0.0005);
  EXPECT_EQ(in.er, 12.9);
  EXPECT_EQ(in.z0, 50.0);
  EXPECT_EQ(in.eLength, 1.0);

  LineCase slot;
  slot.type = LineType::SlotLine;
  EXPECT_EQ(ToLineInputs(slot).gap, 100 * 0.000001);
  EXPECT_EQ(ToLineInputs(slot).height, 1000 * 0.000001);
  EXPECT_EQ(DefaultUnit(LineType::Microstrip, Quantity::Freq), 3);  // GHz
  EXPECT_EQ(DefaultUnit(LineType::Microstrip, Quantity::Loss), 0);  // dB/um
}

// Each line type's dimensions in the window's reading order; a synthesis
// leaves out the one it finds.
TEST(LineCase, DimensionsFollowTheWindowAndSynthesisLeavesOutTheFoundOne) {
  using enum Quantity;
  struct DimensionCase {
    LineType type;
    std::vector<Quantity> analysis;
    std::vector<Quantity> synthesis;
  };
  const std::vector<DimensionCase> cases = {
      {LineType::Microstrip, {Width, Height, Thickness}, {Height, Thickness}},
      {LineType::Stripline, {Width, Height, Thickness}, {Height, Thickness}},
      {LineType::Cpw, {Width, Gap, Height, Thickness}, {Width, Height, Thickness}},
      {LineType::GroundedCpw, {Width, Gap, Height, Thickness}, {Width, Height, Thickness}},
      {LineType::SlotLine, {Gap, Height}, {Height}},
  };
  for (const DimensionCase& c : cases) {
    SCOPED_TRACE(KindOf(c.type).name);
    const std::vector<Quantity> analysis = InputQuantities(c.type, Mode::Analysis);
    const std::vector<Quantity> synthesis = InputQuantities(c.type, Mode::Synthesis);
    EXPECT_EQ(std::vector<Quantity>(analysis.begin(), analysis.begin() + c.analysis.size()),
              c.analysis);
    EXPECT_EQ(analysis[c.analysis.size()], Freq);
    EXPECT_EQ(std::vector<Quantity>(synthesis.begin(), synthesis.begin() + c.synthesis.size()),
              c.synthesis);
    EXPECT_EQ(synthesis[c.synthesis.size()], Freq);
  }
}

// The analysis reaches the engine in engine units and derives the
// propagation constant and the electrical length as the window does.
TEST(LineCase, AnalysisMatchesADirectEngineCall) {
  LineCase lineCase;
  LineResults results;
  ASSERT_TRUE(AnalyseLine(ToLineInputs(lineCase), results).ok);

  double loss = 0, z0 = 0, eeff = 0;
  ASSERT_EQ(MSTRIP(1, 1.0, 100e-6 * kInchesPerMetre, 1e-6 * kInchesPerMetre, 12.9, 0.0005, 1e10,
                   4.1e7 * 0.0254, &loss, &z0, &eeff),
            0);
  EXPECT_EQ(results.z0, z0);
  EXPECT_EQ(results.eeff, eeff);
  EXPECT_EQ(results.loss, kInchesPerMetre * loss);
  const double beta = std::sqrt(eeff) * (1.20083055164639e-06 * 1e10);
  EXPECT_EQ(results.beta, beta);
  EXPECT_EQ(results.eLength, beta * 1000e-6);
}

TEST(LineCase, SlotLineAnalysisGivesCutoffAndSlotWavelengthInBaseUnits) {
  LineCase lineCase;
  lineCase.type = LineType::SlotLine;
  LineResults results;
  ASSERT_TRUE(AnalyseLine(ToLineInputs(lineCase), results).ok);
  double loss = 0, z0 = 0, eeff = 0, fc = 0, lambdaS = 0;
  ASSERT_EQ(SLOT(0.1, 1000e-6 * kInchesPerMetre, 0.0, 12.9, 0.0005, 1e10, 4.1e7 * 0.0254, &loss,
                 &z0, &eeff, &fc, &lambdaS),
            0);
  EXPECT_EQ(results.z0, z0);
  EXPECT_EQ(results.cutoff, fc);
  EXPECT_EQ(results.slotWavelength, 0.0254 * lambdaS);
}

TEST(LineCase, SynthesisStoresTheDimensionAndThePhysicalLength) {
  for (const LineType type : {LineType::Microstrip, LineType::Stripline, LineType::Cpw,
                              LineType::GroundedCpw, LineType::SlotLine}) {
    LineCase lineCase;
    lineCase.type = type;
    lineCase.mode = Mode::Synthesis;
    LineInputs in = ToLineInputs(lineCase);
    in.eLength = 90.0;
    LineResults found;
    const LineOutcome outcome = SynthesizeLine(in, found);
    ASSERT_TRUE(outcome.ok) << KindOf(type).name << ": " << outcome.message;
    EXPECT_EQ(found.length, 90.0 / found.beta);

    // Analysing the line found gives back the target impedance.
    LineInputs check = in;
    check.width = found.width;
    check.gap = found.gap;
    LineResults analysed;
    ASSERT_TRUE(AnalyseLine(check, analysed).ok);
    EXPECT_NEAR(analysed.z0, 50.0, 0.05) << KindOf(type).name;
  }
}

TEST(LineCase, EngineRefusalCarriesTheEngineMessage) {
  LineInputs in = ToLineInputs(LineCase{});
  in.width = 1e-6;  // W/H = 0.01
  LineResults results;
  const LineOutcome outcome = AnalyseLine(in, results);
  EXPECT_FALSE(outcome.ok);
  const char* text = nullptr;
  GETLASTMODELERROR(&text);
  EXPECT_EQ(outcome.message, text);
}

TEST(LineCase, QuantitiesALineTypeLacksAreRefused) {
  EXPECT_TRUE(NotApplicable(LineType::Microstrip, Mode::Analysis, Quantity::Gap));
  EXPECT_TRUE(NotApplicable(LineType::SlotLine, Mode::Analysis, Quantity::Width));
  EXPECT_TRUE(NotApplicable(LineType::Cpw, Mode::Synthesis, Quantity::Gap));
  EXPECT_FALSE(NotApplicable(LineType::Cpw, Mode::Synthesis, Quantity::Width));
  EXPECT_TRUE(NotApplicable(LineType::Cpw, Mode::Analysis, Quantity::ELength));
  EXPECT_TRUE(NotApplicable(LineType::Cpw, Mode::Analysis, Quantity::Eeff));
}

TEST(SweepRange, LinearAndLogarithmicPoints) {
  const SweepRange linear = ParseSweepRange("width=1mm..2000um:3", LineType::Microstrip);
  EXPECT_EQ(linear.start.unit, 1);  // mm
  EXPECT_EQ(linear.Point(0), 1.0);
  EXPECT_EQ(linear.Point(1), 1.5);
  EXPECT_EQ(linear.Point(2), 2.0);

  const SweepRange log = ParseSweepRange("freq=1..100:3:log", LineType::Microstrip);
  EXPECT_TRUE(log.logarithmic);
  EXPECT_EQ(log.Point(0), 1.0);
  EXPECT_DOUBLE_EQ(log.Point(1), 10.0);
  EXPECT_EQ(log.Point(2), 100.0);

  const SweepRange single = ParseSweepRange("er=2..9:1", LineType::Microstrip);
  EXPECT_EQ(single.Point(0), 2.0);
  EXPECT_THROW(ParseSweepRange("freq=1..2", LineType::Microstrip), UsageError);
}

}  // namespace
}  // namespace pravelt_cli
