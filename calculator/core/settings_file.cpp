#include "calculator/core/settings_file.h"

#include <QDir>

#include <cstddef>
#include <utility>

#include "calculator/core/atomic_file.h"
#include "calculator/core/integer_text.h"

namespace linecalc {
namespace {

constexpr const char* kConfigHomeVariable = "XDG_CONFIG_HOME";
constexpr const char* kSettingsDirectory = "zolmer";
constexpr const char* kSettingsFileName = "ZOLMER.INI";

QString ConfigHome() {
  QString configured = qEnvironmentVariable(kConfigHomeVariable);
  if (!configured.isEmpty() && QDir::isAbsolutePath(configured)) return configured;
  return QDir::homePath() + QStringLiteral("/.config");
}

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

QString SettingsFilePath() {
  return ConfigHome() + '/' + QLatin1String(kSettingsDirectory) + '/' +
         QLatin1String(kSettingsFileName);
}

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

IniDocument ReadSettingsDocument(const QString& path) {
  const FileContent content = ReadWholeFile(path, kMaxSettingsFileBytes);
  if (content.status != FileReadStatus::Read) return IniDocument{};
  return IniDocument::Parse(content.bytes);
}

std::optional<std::string> UpdateSettingsFile(const QString& path,
                                              const std::function<void(IniDocument&)>& update) {
  const auto failure = [&path](std::string_view reason) {
    return "Cannot save the settings to " + QDir::toNativeSeparators(path).toStdString() + ": " +
           std::string(reason);
  };
  const FileContent current = ReadWholeFile(path, kMaxSettingsFileBytes);
  if (current.status == FileReadStatus::Unreadable) {
    // Rewriting a file that cannot be read would lose the entries it holds.
    return failure("the existing file cannot be read");
  }
  IniDocument document = IniDocument::Parse(current.bytes);
  update(document);
  if (const std::optional<std::string> reason = ReplaceFileAtomically(path, document.Serialize())) {
    return failure(*reason);
  }
  return std::nullopt;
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
