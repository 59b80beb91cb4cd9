#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "calculator/lines/entry_sets.h"
#include "fields/line_sections.h"
#include "fields/solver.h"

namespace linecalc {

// The edge-coupled pairs the Differential Pair window designs, in the order
// of its line list.
enum class PairKind { Microstrip = 0, Stripline = 1, CoatedMicrostrip = 2 };
inline constexpr std::array<std::string_view, 3> kPairKindNames{
    "Edge-coupled microstrip", "Edge-coupled stripline", "Edge-coupled coated microstrip"};
inline constexpr int kPairKindCount = static_cast<int>(kPairKindNames.size());

// The dimension a synthesis finds, in the order of the window's choice.
enum class PairUnknown { Width = 0, Spacing = 1 };
inline constexpr std::array<std::string_view, 2> kPairUnknownNames{"Width", "Spacing"};

// The pair's entries in base units (metres).
struct PairInputs {
  double width = 0;
  double spacing = 0;      // edge to edge
  double height = 0;       // substrate; stripline: the spacing of the planes
  double heightAbove = 0;  // stripline: strip top face to upper plane; 0 centres the strip
  double thickness = 0;
  double er = 1;
  double maskThickness = 0;  // coated microstrip
  double maskEr = 1;         // coated microstrip
  double zdiffTarget = 0;    // ohm, the synthesis target
};

// Which pair kinds use an entry.
enum class PairEntryUse { Always, StriplineOnly, CoatedOnly, SynthesisTarget };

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
fields::SectionKind PairSectionKind(PairKind kind);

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
