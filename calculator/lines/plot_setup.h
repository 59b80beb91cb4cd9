#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calculator/core/ini_document.h"
#include "calculator/core/unit_family.h"
#include "calculator/lines/line_response.h"
#include "calculator/lines/line_type.h"
#include "calculator/lines/roughness.h"

namespace linecalc {

// The section of the settings file that holds the Plot window's choices.
inline constexpr std::string_view kPlotSection = "Plot";

// The fewest and the most points of a plot.
inline constexpr int kMinPlotPoints = 2;
inline constexpr int kMaxPlotPoints = 10001;

// A range of the varied quantity in the unit at `unitIndex` of its unit list
// (frequency or length units), as the user entered it.
struct PlotRange {
  double from = 0.0;
  double to = 0.0;
  int unitIndex = 0;
  friend bool operator==(const PlotRange&, const PlotRange&) = default;
};

// The width or gap range a plot starts with.
inline constexpr PlotRange kDefaultDimensionRange{20.0, 500.0, 0};  // um

// Everything the Plot window remembers: what the curves are plotted
// against, a range for each choice (the width or gap range of the line
// plotted; DimensionRanges keeps those of the other line types), the points, the axis scale, the
// loss unit, the conductor roughness and the reference impedance of the Touchstone export.
struct PlotSetup {
  ResponseVariable variable = ResponseVariable::Frequency;
  PlotRange frequency{1.0, 20.0, 3};             // GHz
  PlotRange dimension = kDefaultDimensionRange;  // of the line plotted
  int points = 201;
  bool logarithmic = false;
  int lossUnitIndex = 3;       // dB/m
  Roughness roughness;         // smooth
  int roughnessUnitIndex = 0;  // um
  double reference = 50.0;     // ohms

  // The range of the quantity plotted against.
  const PlotRange& Range() const {
    return variable == ResponseVariable::Frequency ? frequency : dimension;
  }
  PlotRange& Range() { return variable == ResponseVariable::Frequency ? frequency : dimension; }

  friend bool operator==(const PlotSetup& a, const PlotSetup& b);
};

// The width or gap range of each line type: each type's dimension has its
// own sensible scale, so a plot against it keeps a range of its own.
struct DimensionRanges {
  DimensionRanges() { ranges.fill(kDefaultDimensionRange); }

  PlotRange& For(LineType type) { return ranges[static_cast<std::size_t>(type)]; }
  const PlotRange& For(LineType type) const { return ranges[static_cast<std::size_t>(type)]; }

  friend bool operator==(const DimensionRanges&, const DimensionRanges&) = default;

  std::array<PlotRange, kLineTypeCount> ranges;
};

// Why the setup cannot be plotted, in words for the user; nothing when it
// can. Checks the range of the quantity plotted against, the number of
// points, the roughness and the reference impedance.
std::optional<std::string> PlotSetupProblem(const PlotSetup& setup);

// Why the frequency range cannot be written as a Touchstone file (it must
// rise and start above 0 Hz); nothing when it can.
std::optional<std::string> TouchstoneRangeProblem(const PlotSetup& setup);

// The values plotted against, in the unit the range is shown in, from the
// start of the range to its end: evenly spaced in that unit, so that round
// entries give round points.
std::vector<double> PlotXsShown(const PlotSetup& setup);

// The same points in base units (Hz or metres), for the engine.
std::vector<double> PlotXs(const PlotSetup& setup);

// The factor of the unit the range is shown in (Hz or metres per unit).
double RangeFactor(const PlotSetup& setup);

// The unit family and the unit list of the quantity plotted against.
UnitFamily RangeUnitFamily(ResponseVariable variable);
std::span<const std::string_view> RangeUnitItems(ResponseVariable variable);

// The frequencies of a Touchstone export in Hz: the frequency range with the
// plot's points and scale, whatever the curves are plotted against.
std::vector<double> TouchstoneFrequencies(const PlotSetup& setup);

// The setup kept in the Plot section of `document`; each missing or unusable
// value keeps its default.
PlotSetup PlotSetupFromDocument(const IniDocument& document);

// Writes the setup into the Plot section of `document`; numbers are written
// so that they read back exactly.
void WritePlotSetup(const PlotSetup& setup, IniDocument& document);

// The ranges kept in the Plot section under each line type's keys
// ("DimFromM", "DimToM", "DimUnitM" with the suffix of its settings keys).
// A value a line type has no usable key for is the one of the shared range
// (DimFrom, DimTo, DimUnit), which a settings file that keeps a single range
// for every line type holds; failing that, the default.
DimensionRanges DimensionRangesFromDocument(const IniDocument& document);

// Writes every line type's range into the Plot section of `document`.
void WriteDimensionRanges(const DimensionRanges& ranges, IniDocument& document);

}  // namespace linecalc
