#include "window/main_settings_file.h"

#include <cstddef>
#include <utility>

#include "calculator/core/atomic_file.h"
#include "calculator/core/integer_text.h"

namespace linecalc {
namespace {

int IntegerOr(const IniDocument& document, std::string_view section, std::string_view key,
              int fallback) {
  const std::optional<std::string> text = document.Value(section, key);
  if (!text) return fallback;
  return ParseInteger(*text).value_or(fallback);
}

std::optional<WindowPlacement> PlacementFrom(const IniDocument& document,
                                             std::string_view windowKey) {
  const std::string text =
      document.Value(kPositionsSection, windowKey).value_or(std::string(kDefaultPlacementText));
  if (text == kDefaultPlacementText) return std::nullopt;
  return ParsePlacement(text);
}

}  // namespace

Settings SettingsFromDocument(const IniDocument& document, std::string_view windowKey) {
  Settings settings = Settings::Defaults();
  settings.placement = PlacementFrom(document, windowKey);
  settings.tabIndex = IntegerOr(document, kTabSection, kTabKey, settings.tabIndex);
  for (std::size_t i = 0; i < kEditFieldSettings.size(); ++i) {
    if (std::optional<std::string> text =
            document.Value(kEditFieldsSection, kEditFieldSettings[i].key)) {
      settings.editTexts[i] = std::move(*text);
    }
  }
  for (std::size_t i = 0; i < kUnitFieldSettings.size(); ++i) {
    settings.unitIndices[i] = IntegerOr(document, kUnitFieldsSection, kUnitFieldSettings[i].readKey,
                                        settings.unitIndices[i]);
  }
  return settings;
}

void WriteSettingsToDocument(const Settings& settings, std::string_view windowKey,
                             IniDocument& document) {
  document.SetValue(kPositionsSection, windowKey,
                    settings.placement ? FormatPlacement(*settings.placement)
                                       : std::string(kDefaultPlacementText));
  document.SetValue(kTabSection, kTabKey, std::to_string(settings.tabIndex));
  for (std::size_t i = 0; i < kEditFieldSettings.size(); ++i) {
    document.SetValue(kEditFieldsSection, kEditFieldSettings[i].key, settings.editTexts[i]);
  }
  for (std::size_t i = 0; i < kUnitFieldSettings.size(); ++i) {
    document.SetValue(kUnitFieldsSection, kUnitFieldSettings[i].key,
                      std::to_string(settings.unitIndices[i]));
  }
}

Settings ReadSettingsFile(const QString& path, std::string_view windowKey) {
  const FileContent content = ReadWholeFile(path, kMaxSettingsFileBytes);
  if (content.status != FileReadStatus::Read) return Settings::Defaults();
  return SettingsFromDocument(IniDocument::Parse(content.bytes), windowKey);
}

std::optional<std::string> WriteSettingsFile(const QString& path, const Settings& settings,
                                             std::string_view windowKey) {
  return UpdateSettingsFile(
      path, [&](IniDocument& document) { WriteSettingsToDocument(settings, windowKey, document); });
}

Settings LoadSettings(std::string_view windowKey) {
  return ReadSettingsFile(SettingsFilePath(), windowKey);
}

bool SaveSettings(const Settings& settings, std::string_view windowKey, MessageSink& messages) {
  const std::optional<std::string> error =
      WriteSettingsFile(SettingsFilePath(), settings, windowKey);
  if (error) messages.ShowError(*error, MessageButton::Ok);
  return !error;
}

}  // namespace linecalc
