// The engine header comes first (its names are plain C).
#include "pravelt.h"

#include "calculator/lines/plot_curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "calculator/lines/plot_setup.h"
#include "calculator_fixtures.h"

namespace linecalc {
namespace {

constexpr double kInchesPerMetre = 39.37007874015748;

using testing::Fr4Microstrip;

struct MstripAnswer {
  double z0 = 0.0, eeff = 0.0, lossDbPerInch = 0.0;
};

// MSTRIP called directly with the engine's units: W/H, inches, S/inch.
MstripAnswer Mstrip(const KCalculator& calc, double width, double freq) {
  const LineDims& d = calc.Dims(LineType::Microstrip);
  MstripAnswer answer;
  EXPECT_EQ(
      MSTRIP(1, width / d.H, d.H * kInchesPerMetre, d.T * kInchesPerMetre, calc.er, calc.lossTan,
             freq, calc.cond * 0.0254, &answer.lossDbPerInch, &answer.z0, &answer.eeff),
      0);
  return answer;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TEST(PlotCurvesTest, FrequencyCurvesAreTheEngineNumbersInTheChosenUnits) {
  const KCalculator calc = Fr4Microstrip();
  PlotSetup setup;
  setup.frequency = {1000.0, 10000.0, 2};  // MHz
  setup.points = 10;
  setup.lossUnitIndex = 2;  // dB/cm
  const PlotCurves curves = ComputePlotCurves(LineType::Microstrip, calc, setup);

  ASSERT_EQ(curves.x.size(), 10u);
  EXPECT_TRUE(curves.firstRefusal.empty());
  for (const std::size_t i : {0u, 4u, 9u}) {
    const double freq = 1e9 + 1e9 * static_cast<double>(i);
    const MstripAnswer engine = Mstrip(calc, 0.3e-3, freq);
    EXPECT_DOUBLE_EQ(curves.x[i], freq / 1e6);
    EXPECT_EQ(curves.z0[i], engine.z0);
    EXPECT_EQ(curves.eeff[i], engine.eeff);
    EXPECT_DOUBLE_EQ(curves.loss[i], engine.lossDbPerInch * kInchesPerMetre / 100.0);
  }
}

TEST(PlotCurvesTest, RefusedWidthsAreGapsWithTheEngineMessage) {
  const KCalculator calc = Fr4Microstrip();
  PlotSetup setup;
  setup.variable = ResponseVariable::Dimension;
  setup.dimension = {1.0, 100.0, 0};  // um, W/H from 0.005 to 0.5: the first ones refused
  setup.points = 100;
  const PlotCurves curves = ComputePlotCurves(LineType::Microstrip, calc, setup);

  EXPECT_EQ(curves.firstRefusal, "Width is too small (W/H < .05)");
  const auto runs = FiniteRuns(curves.z0);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_GT(runs[0].first, 0u);
  EXPECT_EQ(runs[0].second, 100u);
  EXPECT_EQ(curves.RefusedCount(), runs[0].first);
  EXPECT_TRUE(std::isnan(curves.eeff[0]) && std::isnan(curves.loss[0]));
  const std::size_t firstGood = runs[0].first;
  EXPECT_EQ(curves.z0[firstGood], Mstrip(calc, curves.x[firstGood] * 1e-6, calc.freq).z0);
  EXPECT_EQ(AxisTitle(LineType::Microstrip, setup), "Width (um)");
  EXPECT_EQ(AxisTitle(LineType::Cpw, setup), "Gap (um)");
}

// A grounded CPW with 10 um strip, 100 um substrate and 1 um metal takes
// gaps from 5 um (5 T) to 20 um (H / 5). Across 4 to 100 um the first point
// is refused for the smaller limit, the 80 after 20 um for the larger one.
TEST(PlotCurvesTest, RefusalsAreCountedPerMessageMostFrequentFirst) {
  KCalculator calc = Fr4Microstrip();
  calc.Dims(LineType::GroundedCpw) = {10e-6, 100e-6, 1e-6, 10e-6};
  PlotSetup setup;
  setup.variable = ResponseVariable::Dimension;
  setup.dimension = {4.0, 100.0, 0};  // um, in steps of 1 um
  setup.points = 97;
  const PlotCurves curves = ComputePlotCurves(LineType::GroundedCpw, calc, setup);

  EXPECT_EQ(curves.firstRefusal, "Gap too small relative to the metal thickness");
  EXPECT_EQ(RefusalSummary(curves, setup),
            "80 points (21 to 100 um): Gap too large relative to the substrate height\n"
            "1 point (4 um): Gap too small relative to the metal thickness");

  // The same points shown in mm read as the fields show numbers.
  setup.dimension = {0.004, 0.1, 1};
  EXPECT_EQ(RefusalSummary(ComputePlotCurves(LineType::GroundedCpw, calc, setup), setup),
            "80 points (0.021 to 0.1 mm): Gap too large relative to the substrate height\n"
            "1 point (0.004 mm): Gap too small relative to the metal thickness");
}

// Messages refused equally often keep the order they first occur in; the
// values of one message need not be adjacent.
TEST(PlotCurvesTest, RefusalGroupsSpanScatteredPointsAndBreakTiesByFirstOccurrence) {
  PlotCurves curves;
  curves.x = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
  curves.refusals = {"", "b", "a", "", "b", "a"};
  EXPECT_EQ(GroupRefusals(curves),
            (std::vector<RefusalGroup>{{"b", 2, 2.0, 5.0}, {"a", 2, 3.0, 6.0}}));
  curves.refusals.assign(6, "");
  EXPECT_TRUE(GroupRefusals(curves).empty());
  EXPECT_EQ(RefusalSummary(curves, PlotSetup{}), "");
}

TEST(PlotCurvesTest, FiniteRunsSplitAtEveryGap) {
  const double gap = std::nan("");
  const struct {
    std::vector<double> values;
    std::vector<std::pair<std::size_t, std::size_t>> runs;
  } cases[] = {
      {{}, {}},
      {{gap, gap}, {}},
      {{1, 2, 3}, {{0, 3}}},
      {{gap, 1, gap, 2, 3, gap}, {{1, 2}, {3, 5}}},
      {{1, gap, gap, 2}, {{0, 1}, {3, 4}}},
  };
  for (const auto& c : cases) EXPECT_EQ(FiniteRuns(c.values), c.runs);
}

TEST(PlotCurvesTest, CsvNamesTheUnitsAndReadsBackExactly) {
  const KCalculator calc = Fr4Microstrip();
  PlotSetup setup;
  setup.variable = ResponseVariable::Dimension;
  setup.dimension = {100.0, 300.0, 0};
  setup.points = 3;
  PlotCurves curves = ComputePlotCurves(LineType::Microstrip, calc, setup);
  curves.refusals[0] = "a message, with \"quotes\"";  // a message CSV must quote

  const std::vector<std::string> lines = Lines(PlotCsvText(curves, setup));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "width[um],z0[Ohm],eeff,loss[dB/m],error");
  EXPECT_EQ(lines[1], "100,,,,\"a message, with \"\"quotes\"\"\"");
  const std::string& row = lines[3];
  EXPECT_EQ(row.back(), ',');  // no error
  const std::size_t z0Start = row.find(',') + 1;
  double z0 = 0.0;
  std::from_chars(row.data() + z0Start, row.data() + row.size(), z0);
  EXPECT_EQ(z0, curves.z0[2]);

  EXPECT_EQ(Lines(PlotCsvText(ComputePlotCurves(LineType::SlotLine, calc, setup), setup))[0],
            "gap[um],z0[Ohm],eeff,error");
}

TEST(PlotCurvesTest, TabTextHasTheCsvColumnsAndKeepsEachMessageInOneCell) {
  const KCalculator calc = Fr4Microstrip();
  PlotSetup setup;
  setup.variable = ResponseVariable::Dimension;
  setup.dimension = {100.0, 300.0, 0};
  setup.points = 3;
  PlotCurves curves = ComputePlotCurves(LineType::Microstrip, calc, setup);
  curves.refusals[0] = "a message, with \"quotes\"\tand a\nbreak";

  const std::vector<std::string> csv = Lines(PlotCsvText(curves, setup));
  const std::vector<std::string> tsv = Lines(PlotTabText(curves, setup));
  ASSERT_EQ(tsv.size(), 4u);
  EXPECT_EQ(tsv[0], "width[um]\tz0[Ohm]\teeff\tloss[dB/m]\terror");
  EXPECT_EQ(tsv[1], "100\t\t\t\ta message, with \"quotes\" and a break");
  ASSERT_EQ(csv.size(), 5u);  // the quoted message's line break splits its CSV row
  for (std::size_t i = 2; i < tsv.size(); ++i) {  // the numbers read back as in the CSV
    std::string expected = csv[i + 1];
    std::replace(expected.begin(), expected.end(), ',', '\t');
    EXPECT_EQ(tsv[i], expected);
  }
  EXPECT_EQ(Lines(PlotTabText(ComputePlotCurves(LineType::SlotLine, calc, setup), setup))[0],
            "gap[um]\tz0[Ohm]\teeff\terror");
}

TEST(PlotSetupTest, SettingsReadBackExactlyAndBadValuesKeepTheDefaults) {
  PlotSetup setup;
  setup.variable = ResponseVariable::Dimension;
  setup.frequency = {0.1 / 3.0, 40.0, 2};
  setup.dimension = {1e-5, 0.1 / 7.0, 4};
  setup.points = 17;
  setup.logarithmic = true;
  setup.lossUnitIndex = 5;
  setup.roughness = {RoughnessModel::Groiss, 1.2e-6};
  setup.roughnessUnitIndex = 1;
  setup.reference = 75.0;
  IniDocument document = IniDocument::Parse("[Other]\nKey=kept\n");
  WritePlotSetup(setup, document);
  EXPECT_EQ(PlotSetupFromDocument(IniDocument::Parse(document.Serialize())), setup);
  EXPECT_EQ(document.Value("Other", "Key"), std::optional<std::string>("kept"));

  const IniDocument damaged = IniDocument::Parse(
      "[Plot]\nAxis=sideways\nFreqFrom=abc\nFreqUnit=4\nDimUnit=-1\nPoints=1\nLog=2\n"
      "LossUnit=6\nRoughness=sandpaper\nRoughnessRms=inf\nReference=\n");
  EXPECT_EQ(PlotSetupFromDocument(damaged), PlotSetup{});
}

TEST(PlotSetupTest, EachLineTypeKeepsItsDimensionRange) {
  DimensionRanges ranges;
  ranges.For(LineType::Microstrip) = {50.0, 1000.0, 0};
  ranges.For(LineType::Cpw) = {0.1 / 3.0, 0.5, 1};
  ranges.For(LineType::SlotLine) = {2.0, 40.0, 2};
  IniDocument document = IniDocument::Parse("[Plot]\nDimFrom=7\nDimTo=70\nDimUnit=0\n");
  WriteDimensionRanges(ranges, document);
  const DimensionRanges read =
      DimensionRangesFromDocument(IniDocument::Parse(document.Serialize()));
  EXPECT_EQ(read, ranges);

  // A file with the one range shared by every line type gives it to each;
  // a line type's own keys, as far as they are usable, come first.
  const IniDocument shared = IniDocument::Parse(
      "[Plot]\nDimFrom=5\nDimTo=250\nDimUnit=2\nDimFromCg=1\nDimToSl=x\nDimUnitSl=9\n");
  const DimensionRanges fromShared = DimensionRangesFromDocument(shared);
  for (const LineType type :
       {LineType::Microstrip, LineType::Stripline, LineType::Cpw, LineType::SlotLine}) {
    EXPECT_EQ(fromShared.For(type), (PlotRange{5.0, 250.0, 2}));
  }
  EXPECT_EQ(fromShared.For(LineType::GroundedCpw), (PlotRange{1.0, 250.0, 2}));
  EXPECT_EQ(PlotSetupFromDocument(shared).dimension, (PlotRange{5.0, 250.0, 2}));
  EXPECT_EQ(DimensionRangesFromDocument(IniDocument{}), DimensionRanges{});
  EXPECT_EQ(DimensionRanges{}.For(LineType::Cpw), PlotSetup{}.dimension);
}

TEST(PlotSetupTest, ProblemsNameWhatCannotBePlotted) {
  const auto with = [](auto change) {
    PlotSetup setup;
    change(setup);
    return PlotSetupProblem(setup).value_or("");
  };
  EXPECT_EQ(with([](PlotSetup&) {}), "");
  EXPECT_EQ(with([](PlotSetup& s) { s.frequency.from = 0.0; }), "The range must start above 0");
  EXPECT_EQ(with([](PlotSetup& s) { s.frequency.to = s.frequency.from; }),
            "The range must end above its start");
  EXPECT_EQ(with([](PlotSetup& s) { s.frequency.to = INFINITY; }),
            "The range must end above its start");
  EXPECT_EQ(with([](PlotSetup& s) { s.points = 1; }),
            "The number of points must be from 2 to 10001");
  EXPECT_EQ(with([](PlotSetup& s) { s.roughness.rms = -1e-6; }), "The roughness must be 0 or more");
  EXPECT_EQ(with([](PlotSetup& s) { s.reference = 0.0; }),
            "The reference impedance must be above 0 ohms");
  // Only the range plotted against is checked for the curves; the
  // Touchstone export needs the frequency range.
  PlotSetup dimension;
  dimension.variable = ResponseVariable::Dimension;
  dimension.frequency = {5.0, 1.0, 3};
  EXPECT_FALSE(PlotSetupProblem(dimension));
  EXPECT_TRUE(TouchstoneRangeProblem(dimension));
  EXPECT_EQ(TouchstoneFrequencies(PlotSetup{}).front(), 1e9);
  EXPECT_EQ(TouchstoneFrequencies(PlotSetup{}).back(), 20e9);
}

}  // namespace
}  // namespace linecalc
