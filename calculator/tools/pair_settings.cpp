#include "calculator/tools/pair_settings.h"

#include <cstddef>
#include <string>

#include "calculator/core/integer_text.h"
#include "calculator/core/settings_file.h"
#include "calculator/tools/diff_pair.h"

namespace linecalc {
namespace {

std::string UnitKey(std::string_view key) {
  return std::string(key) + std::string(kPairUnitKeySuffix);
}

// The whole number stored under `key` when it lies in [0, count), else `fallback`.
int IndexOr(const IniDocument& document, std::string_view key, int count, int fallback) {
  const std::optional<std::string> text = document.Value(kPairSection, key);
  if (!text) return fallback;
  const std::optional<int> index = ParseInteger(*text);
  return index && *index >= 0 && *index < count ? *index : fallback;
}

int UnitCount(const PairEntry& field) {
  return field.entry.HasUnitList() ? static_cast<int>(kLengthUnitItems.size()) : 0;
}

}  // namespace

PairSettings PairSettings::Defaults() {
  PairSettings settings;
  for (const PairEntry& field : PairEntries()) {
    settings.texts.emplace_back(field.defaultText);
    settings.units.push_back(field.defaultUnit);
  }
  return settings;
}

PairSettings PairSettingsFromDocument(const IniDocument& document) {
  PairSettings settings = PairSettings::Defaults();
  settings.kind = IndexOr(document, kPairKindKey, kPairKindCount, settings.kind);
  settings.unknown = IndexOr(document, kPairUnknownKey, static_cast<int>(kPairUnknownNames.size()),
                             settings.unknown);
  const std::span<const PairEntry> fields = PairEntries();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (std::optional<std::string> text = document.Value(kPairSection, fields[i].settingsKey)) {
      settings.texts[i] = std::move(*text);
    }
    if (fields[i].entry.HasUnitList()) {
      settings.units[i] = IndexOr(document, UnitKey(fields[i].settingsKey), UnitCount(fields[i]),
                                  settings.units[i]);
    }
  }
  return settings;
}

void WritePairSettingsToDocument(const PairSettings& settings, IniDocument& document) {
  document.SetValue(kPairSection, kPairKindKey, std::to_string(settings.kind));
  document.SetValue(kPairSection, kPairUnknownKey, std::to_string(settings.unknown));
  const std::span<const PairEntry> fields = PairEntries();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    document.SetValue(kPairSection, fields[i].settingsKey, settings.texts[i]);
    if (fields[i].entry.HasUnitList()) {
      document.SetValue(kPairSection, UnitKey(fields[i].settingsKey),
                        std::to_string(settings.units[i]));
    }
  }
}

PairSettings LoadPairSettings(const QString& path) {
  return PairSettingsFromDocument(ReadSettingsDocument(path));
}

std::optional<std::string> SavePairSettings(const QString& path, const PairSettings& settings) {
  return UpdateSettingsFile(path, [&settings](IniDocument& document) {
    WritePairSettingsToDocument(settings, document);
  });
}

}  // namespace linecalc
