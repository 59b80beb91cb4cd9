#include "calculator/core/settings_file.h"

#include <QDir>

#include <string_view>

#include "calculator/core/atomic_file.h"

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

}  // namespace

QString SettingsFilePath() {
  return ConfigHome() + '/' + QLatin1String(kSettingsDirectory) + '/' +
         QLatin1String(kSettingsFileName);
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
  if (const std::optional<std::string> reason =
          ReplaceFileAtomically(path, document.Serialize(), MissingFolder::Create)) {
    return failure(*reason);
  }
  return std::nullopt;
}

}  // namespace linecalc
