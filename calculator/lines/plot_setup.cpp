#include "calculator/lines/plot_setup.h"

#include <cmath>
#include <cstddef>

#include "calculator/core/integer_text.h"
#include "calculator/core/number_format.h"
#include "calculator/core/number_parse.h"
#include "calculator/core/unit_family.h"
#include "calculator/lines/line_catalog.h"

namespace linecalc {
namespace {

// Keys of the Plot section.
constexpr std::string_view kAxisKey = "Axis";
constexpr std::string_view kFreqFromKey = "FreqFrom";
constexpr std::string_view kFreqToKey = "FreqTo";
constexpr std::string_view kFreqUnitKey = "FreqUnit";
constexpr std::string_view kDimFromKey = "DimFrom";
constexpr std::string_view kDimToKey = "DimTo";
constexpr std::string_view kDimUnitKey = "DimUnit";
constexpr std::string_view kPointsKey = "Points";
constexpr std::string_view kLogKey = "Log";
constexpr std::string_view kLossUnitKey = "LossUnit";
constexpr std::string_view kRoughnessKey = "Roughness";
constexpr std::string_view kRoughnessRmsKey = "RoughnessRms";
constexpr std::string_view kRoughnessUnitKey = "RoughnessUnit";
constexpr std::string_view kReferenceKey = "Reference";

// The Axis values.
constexpr std::string_view kFrequencyAxis = "frequency";
constexpr std::string_view kDimensionAxis = "dimension";

class SectionReader {
 public:
  explicit SectionReader(const IniDocument& document) : document_(document) {}

  void Number(std::string_view key, double& target) const {
    const std::optional<std::string> text = document_.Value(kPlotSection, key);
    if (!text) return;
    const ParsedNumber parsed = ParseNumberText(*text);
    if (parsed.error == NumberError::None) target = parsed.value;
  }

  // A whole number from `low` to `high`.
  void Integer(std::string_view key, int low, int high, int& target) const {
    const std::optional<std::string> text = document_.Value(kPlotSection, key);
    if (!text) return;
    const std::optional<int> value = ParseInteger(*text);
    if (value && *value >= low && *value <= high) target = *value;
  }

  void Index(std::string_view key, std::span<const std::string_view> items, int& target) const {
    Integer(key, 0, static_cast<int>(items.size()) - 1, target);
  }

  void Range(std::string_view fromKey, std::string_view toKey, std::string_view unitKey,
             std::span<const std::string_view> units, PlotRange& range) const {
    Number(fromKey, range.from);
    Number(toKey, range.to);
    Index(unitKey, units, range.unitIndex);
  }

  std::optional<std::string> Text(std::string_view key) const {
    return document_.Value(kPlotSection, key);
  }

 private:
  const IniDocument& document_;
};

// A key of one line type's range: the stem and the type's key suffix.
std::string TypeKey(std::string_view stem, LineType type) {
  return std::string(stem) + std::string(Describe(type).keySuffix);
}

bool RangeRises(const PlotRange& range) {
  return std::isfinite(range.from) && std::isfinite(range.to) && range.from < range.to;
}

}  // namespace

bool operator==(const PlotSetup& a, const PlotSetup& b) {
  return a.variable == b.variable && a.frequency == b.frequency && a.dimension == b.dimension &&
         a.points == b.points && a.logarithmic == b.logarithmic &&
         a.lossUnitIndex == b.lossUnitIndex && a.roughness.model == b.roughness.model &&
         a.roughness.rms == b.roughness.rms && a.roughnessUnitIndex == b.roughnessUnitIndex &&
         a.reference == b.reference;
}

std::optional<std::string> PlotSetupProblem(const PlotSetup& setup) {
  const PlotRange& range = setup.Range();
  if (!(range.from > 0.0)) return "The range must start above 0";
  if (!RangeRises(range)) return "The range must end above its start";
  if (setup.points < kMinPlotPoints || setup.points > kMaxPlotPoints) {
    return "The number of points must be from " + std::to_string(kMinPlotPoints) + " to " +
           std::to_string(kMaxPlotPoints);
  }
  if (!(setup.roughness.rms >= 0.0) || !std::isfinite(setup.roughness.rms)) {
    return "The roughness must be 0 or more";
  }
  if (!(setup.reference > 0.0) || !std::isfinite(setup.reference)) {
    return "The reference impedance must be above 0 ohms";
  }
  return std::nullopt;
}

std::optional<std::string> TouchstoneRangeProblem(const PlotSetup& setup) {
  if (!(setup.frequency.from > 0.0) || !RangeRises(setup.frequency)) {
    return "The frequency range must start above 0 and end above its start";
  }
  return std::nullopt;
}

std::vector<double> PlotXsShown(const PlotSetup& setup) {
  const PlotRange& range = setup.Range();
  return SpacedPoints(range.from, range.to, static_cast<std::size_t>(setup.points),
                      setup.logarithmic);
}

std::vector<double> PlotXs(const PlotSetup& setup) {
  std::vector<double> xs = PlotXsShown(setup);
  const double factor = RangeFactor(setup);
  for (double& x : xs) x *= factor;
  return xs;
}

double RangeFactor(const PlotSetup& setup) {
  return UnitFactors(RangeUnitFamily(setup.variable))[setup.Range().unitIndex];
}

UnitFamily RangeUnitFamily(ResponseVariable variable) {
  return variable == ResponseVariable::Frequency ? UnitFamily::Frequency : UnitFamily::Length;
}

std::span<const std::string_view> RangeUnitItems(ResponseVariable variable) {
  if (variable == ResponseVariable::Frequency) return kFrequencyUnitItems;
  return kLengthUnitItems;
}

std::vector<double> TouchstoneFrequencies(const PlotSetup& setup) {
  std::vector<double> freqs =
      SpacedPoints(setup.frequency.from, setup.frequency.to, static_cast<std::size_t>(setup.points),
                   setup.logarithmic);
  const double factor = UnitFactors(UnitFamily::Frequency)[setup.frequency.unitIndex];
  for (double& freq : freqs) freq *= factor;
  return freqs;
}

PlotSetup PlotSetupFromDocument(const IniDocument& document) {
  PlotSetup setup;
  const SectionReader read(document);
  if (const std::optional<std::string> axis = read.Text(kAxisKey)) {
    if (*axis == kFrequencyAxis) setup.variable = ResponseVariable::Frequency;
    if (*axis == kDimensionAxis) setup.variable = ResponseVariable::Dimension;
  }
  read.Range(kFreqFromKey, kFreqToKey, kFreqUnitKey, RangeUnitItems(ResponseVariable::Frequency),
             setup.frequency);
  read.Range(kDimFromKey, kDimToKey, kDimUnitKey, RangeUnitItems(ResponseVariable::Dimension),
             setup.dimension);
  read.Integer(kPointsKey, kMinPlotPoints, kMaxPlotPoints, setup.points);
  int logarithmic = setup.logarithmic ? 1 : 0;
  read.Integer(kLogKey, 0, 1, logarithmic);
  setup.logarithmic = logarithmic == 1;
  read.Index(kLossUnitKey, kLossUnitItems, setup.lossUnitIndex);
  if (const std::optional<std::string> model = read.Text(kRoughnessKey)) {
    setup.roughness.model = RoughnessModelNamed(*model).value_or(setup.roughness.model);
  }
  read.Number(kRoughnessRmsKey, setup.roughness.rms);
  read.Index(kRoughnessUnitKey, kLengthUnitItems, setup.roughnessUnitIndex);
  read.Number(kReferenceKey, setup.reference);
  return setup;
}

void WritePlotSetup(const PlotSetup& setup, IniDocument& document) {
  const auto set = [&document](std::string_view key, const std::string& value) {
    document.SetValue(kPlotSection, key, value);
  };
  set(kAxisKey,
      std::string(setup.variable == ResponseVariable::Frequency ? kFrequencyAxis : kDimensionAxis));
  set(kFreqFromKey, FormatRoundTrip(setup.frequency.from));
  set(kFreqToKey, FormatRoundTrip(setup.frequency.to));
  set(kFreqUnitKey, std::to_string(setup.frequency.unitIndex));
  set(kDimFromKey, FormatRoundTrip(setup.dimension.from));
  set(kDimToKey, FormatRoundTrip(setup.dimension.to));
  set(kDimUnitKey, std::to_string(setup.dimension.unitIndex));
  set(kPointsKey, std::to_string(setup.points));
  set(kLogKey, setup.logarithmic ? "1" : "0");
  set(kLossUnitKey, std::to_string(setup.lossUnitIndex));
  set(kRoughnessKey, std::string(RoughnessModelName(setup.roughness.model)));
  set(kRoughnessRmsKey, FormatRoundTrip(setup.roughness.rms));
  set(kRoughnessUnitKey, std::to_string(setup.roughnessUnitIndex));
  set(kReferenceKey, FormatRoundTrip(setup.reference));
}

DimensionRanges DimensionRangesFromDocument(const IniDocument& document) {
  const SectionReader read(document);
  const std::span<const std::string_view> units = RangeUnitItems(ResponseVariable::Dimension);
  PlotRange shared = kDefaultDimensionRange;
  read.Range(kDimFromKey, kDimToKey, kDimUnitKey, units, shared);
  DimensionRanges ranges;
  for (const LineDescription& line : kLineCatalog) {
    PlotRange& range = ranges.For(line.type);
    range = shared;
    read.Range(TypeKey(kDimFromKey, line.type), TypeKey(kDimToKey, line.type),
               TypeKey(kDimUnitKey, line.type), units, range);
  }
  return ranges;
}

void WriteDimensionRanges(const DimensionRanges& ranges, IniDocument& document) {
  for (const LineDescription& line : kLineCatalog) {
    const PlotRange& range = ranges.For(line.type);
    document.SetValue(kPlotSection, TypeKey(kDimFromKey, line.type), FormatRoundTrip(range.from));
    document.SetValue(kPlotSection, TypeKey(kDimToKey, line.type), FormatRoundTrip(range.to));
    document.SetValue(kPlotSection, TypeKey(kDimUnitKey, line.type),
                      std::to_string(range.unitIndex));
  }
}

}  // namespace linecalc
