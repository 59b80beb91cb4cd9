#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/core/ini_document.h"
#include "calculator/core/message_sink.h"

namespace linecalc {

// The Differential Pair window's section of the settings file. The main
// window's sections are never read or written here.
inline constexpr std::string_view kPairSection = "DifferentialPair";
inline constexpr std::string_view kPairKindKey = "Line";
inline constexpr std::string_view kPairUnknownKey = "Solve";
// A field's unit index is stored under its key with this suffix.
inline constexpr std::string_view kPairUnitKeySuffix = "Unit";

// What the window remembers: the pair kind, the dimension a synthesis finds,
// and the text and unit index of every entry in the order of PairEntries().
struct PairSettings {
  int kind = 0;
  int unknown = 0;
  std::vector<std::string> texts;
  std::vector<int> units;

  static PairSettings Defaults();
  friend bool operator==(const PairSettings&, const PairSettings&) = default;
};

// The settings held in a document; each missing or unusable value keeps its
// default, and an index outside its list falls back to the default too.
PairSettings PairSettingsFromDocument(const IniDocument& document);
void WritePairSettingsToDocument(const PairSettings& settings, IniDocument& document);

// Reads the window's section of the settings file; never fails.
PairSettings LoadPairSettings(const QString& path);
// Writes the window's section, keeping the rest of the file. Returns the
// message for the user on failure.
std::optional<std::string> SavePairSettings(const QString& path, const PairSettings& settings);

}  // namespace linecalc
