#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "calculator/lines/entry_sets.h"
#include "fields/line_sections.h"
#include "fields/solver.h"

namespace linecalc {

// The coupled pairs the Differential Pair window designs, in the order of
// its line list (the order of the settings file's index: new kinds go last).
enum class PairKind {
  Microstrip = 0,
  Stripline = 1,
  CoatedMicrostrip = 2,
  BroadsideStripline = 3,
  EmbeddedMicrostrip = 4
};
inline constexpr std::array<std::string_view, 5> kPairKindNames{
    "Edge-coupled microstrip", "Edge-coupled stripline", "Edge-coupled coated microstrip",
    "Broadside-coupled stripline", "Edge-coupled embedded microstrip"};
inline constexpr int kPairKindCount = static_cast<int>(kPairKindNames.size());

// The dimension a synthesis finds, in the order of the window's choice.
enum class PairUnknown { Width = 0, Spacing = 1 };
inline constexpr std::array<std::string_view, 2> kPairUnknownNames{"Width", "Spacing"};

// The pair's entries in base units (metres).
// Broadside-coupled stripline: `height` is the lower strip's distance from
// the lower plane, `spacing` the layer between the strips' facing faces,
// `heightAbove` the upper strip's distance from the upper plane (0: as
// `height`) and `offset` the lateral offset of the strips' centres.
struct PairInputs {
  double width = 0;
  double spacing = 0;      // edge to edge
  double height = 0;       // substrate; stripline: the spacing of the planes
  double heightAbove = 0;  // stripline: strip top face to upper plane; 0 centres the strip
  double thickness = 0;
  double er = 1;
  double maskThickness = 0;  // coated microstrip
  double maskEr = 1;         // coated microstrip
  double offset = 0;         // broadside-coupled stripline
  double coverHeight = 0;    // embedded microstrip: the cover over the substrate
  double coverEr = 1;        // embedded microstrip
  double etchFactor = 0;     // 2 thickness / (width - top width); 0: straight sides
  double zdiffTarget = 0;    // ohm, the synthesis target
};

// Which pair kinds use an entry.
enum class PairEntryUse {
  Always,
  Striplines,  // edge- and broadside-coupled stripline
  CoatedOnly,
  BroadsideOnly,
  EmbeddedOnly,
  SynthesisTarget
};

// One entry of the window: its controls, family, label and bound, the
// settings key and first-start text and unit, and the value it holds.
struct PairEntry {
  EntrySpec entry;
  std::string_view settingsKey;
  std::string_view defaultText;
  int defaultUnit;  // index in the unit list, unused without one
  PairEntryUse use;
  bool optional;  // an empty entry is allowed and keeps the value 0
  double PairInputs::*target;
};

// Every entry in reading order.
std::span<const PairEntry> PairEntries();

// Whether `kind` reads `field` when it analyses (the target is read by a
// synthesis only).
bool PairKindUses(PairKind kind, const PairEntry& field);

// The solver's description of the pair.
fields::LineDimensions PairDimensions(PairKind kind, const PairInputs& inputs);
// The solver's section kind of the pair: that of its strips for the
// embedded pair, which the solver knows as a single line only.
fields::SectionKind PairSectionKind(PairKind kind);
// The pair's cross-section from the solver's dimensions. The embedded pair
// has the edge-coupled microstrip's strips in the layers of the solver's
// embedded microstrip (the substrate and the cover that buries the strips),
// and its cover is checked as the solver checks that line's. Throws
// fields::GeometryError as BuildSection does.
fields::CrossSection PairSection(PairKind kind, const fields::LineDimensions& dimensions);

// The quantities of the pair the window shows.
struct PairResults {
  double zdiff = 0, zcomm = 0, zodd = 0, zeven = 0;  // ohm
  double eeffOdd = 0, eeffEven = 0;
  double error = 0;    // the solver's relative error estimate
  double seconds = 0;  // solve time
};

// The pair's odd and even modes from a solution of two signal strips.
// Throws std::logic_error for a solution without them.
PairResults PairResultsOf(const fields::Solution& solution);

// Solves the pair as it is entered.
PairResults AnalysePair(PairKind kind, const PairInputs& inputs,
                        const fields::SolveOptions& options);

// A synthesis: the dimension found and the pair's results with it.
struct PairDesign {
  PairUnknown unknown = PairUnknown::Width;
  double value = 0;  // metres
  PairResults results;
};

// Finds the width or spacing that gives the differential impedance
// `inputs.zdiffTarget`, the other entries held.
PairDesign SynthesizePair(PairKind kind, const PairInputs& inputs, PairUnknown unknown,
                          const fields::SolveOptions& options);

}  // namespace linecalc
