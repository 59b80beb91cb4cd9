#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "calculator/core/unit_family.h"

namespace linecalc {

// The entries every line type shares: the line parameters, then the
// electrical characteristics, in the order of the settings file.
enum class SharedEntry : std::uint8_t {
  Freq,
  Cond,
  Length,
  LossTan,
  Er,
  ELength,
  Beta,
  Loss,
  Imped,
  Eff,
};

// A shared entry's control names, its settings key and what a first start
// shows: 100 um microstrip on a 100 um substrate with er 12.9 at 10 GHz.
struct SharedEntryRow {
  SharedEntry field;
  std::string_view edit;
  std::string_view unitList;  // empty: no unit list
  std::string_view key;
  std::string_view firstStartText;
  int firstStartUnit;  // kNoUnitSelected without a unit list

  constexpr bool HasUnitList() const { return !unitList.empty(); }
};

inline constexpr std::array<SharedEntryRow, 10> kSharedEntries{{
    {SharedEntry::Freq, "freqEdit", "freqUnit", "Freq", "10", 3},     // GHz
    {SharedEntry::Cond, "condEdit", "condUnit", "Cond", "4.1E7", 3},  // S/m
    {SharedEntry::Length, "lengthEdit", "lengthUnit", "Length", "1000", 0},
    {SharedEntry::LossTan, "lossTanEdit", "", "LossTan", "0.0005", kNoUnitSelected},
    {SharedEntry::Er, "erEdit", "", "Er", "12.9", kNoUnitSelected},
    {SharedEntry::ELength, "eLengthEdit", "eLenUnit", "ELength", "1.0", 0},
    {SharedEntry::Beta, "betaEdit", "betaUnit", "Beta", "1.0", 0},
    {SharedEntry::Loss, "lossEdit", "lossUnit", "Loss", "0.0", 0},
    {SharedEntry::Imped, "impedEdit", "", "Imped", "50.0", kNoUnitSelected},
    {SharedEntry::Eff, "effEdit", "", "Eff", "1.0", kNoUnitSelected},
}};

constexpr const SharedEntryRow& EntryOf(SharedEntry field) {
  return kSharedEntries[static_cast<std::size_t>(field)];
}

// How many shared entries have a unit list.
inline constexpr std::size_t kSharedUnitListCount = [] {
  std::size_t count = 0;
  for (const SharedEntryRow& entry : kSharedEntries) count += entry.HasUnitList() ? 1 : 0;
  return count;
}();

}  // namespace linecalc
