#pragma once

#include <array>
#include <span>
#include <string_view>

#include "calculator/core/entry_check.h"
#include "calculator/core/unit_family.h"
#include "calculator/lines/calculator_state.h"
#include "calculator/lines/line_catalog.h"
#include "calculator/lines/line_type.h"

namespace linecalc {

// One entry of the window as the calculator reads and shows it: the
// names of its edit field and unit list (empty when it has none), the family
// of the unit list, the label of its messages and the bound of its value.
struct EntrySpec {
  std::string_view edit;
  std::string_view unitList;
  UnitFamily family;
  std::string_view label;
  LowerBound bound;

  bool HasUnitList() const { return !unitList.empty(); }
};

// A dimension entry of one line type and the member of LineDims it holds.
struct DimensionEntry {
  EntrySpec entry;
  double LineDims::*target;
};

// When a line-parameter or electrical entry is read.
enum class ReadRule {
  Always,         // on every read, reported as the caller says
  WhileShown,     // only while the edit field is shown
  NeverReported,  // on every read, a rejected entry is never reported
};

// A shared entry and the member of KCalculator it holds.
struct QuantityEntry {
  EntrySpec entry;
  double KCalculator::*target;
  ReadRule rule;
};

// The dimension entries of a line type in reading and writing order.
std::span<const DimensionEntry> DimensionEntrySet(LineType type);

// Frequency, conductivity, physical length, loss tangent and dielectric
// constant, in reading and writing order.
std::span<const QuantityEntry> LineParameterEntries();

// Electrical length, propagation constant, loss, impedance and effective
// dielectric constant, in reading and writing order.
std::span<const QuantityEntry> ElectricalEntries();

// The controls that belong to the loss computation, shown only for the line
// types whose model gives a loss.
inline constexpr std::array<std::string_view, 8> kLossControls{
    "condLabel",   "condEdit",  "condUnit", "lossTanLabel",
    "lossTanEdit", "lossLabel", "lossEdit", "lossUnit"};

// Whether the loss controls are shown for a line type.
constexpr bool LossEntriesShown(LineType type) { return HasLoss(type); }

}  // namespace linecalc
