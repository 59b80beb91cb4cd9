#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "calculator/core/ini_document.h"

namespace linecalc {

// A settings file larger than this is not one the program wrote; it is read
// as missing (the defaults apply) and replaced on the next save.
inline constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;

// The one place of the settings file: $XDG_CONFIG_HOME/zolmer/ZOLMER.INI,
// or ~/.config/zolmer/ZOLMER.INI when that variable is unset, empty or not
// an absolute path.
QString SettingsFilePath();

// The document of the settings file at `path`: empty when the file is
// missing, unreadable or oversized. Windows with a section of their own read
// it from here.
IniDocument ReadSettingsDocument(const QString& path);

// Applies `update` to the document of the settings file at `path` and
// replaces the file atomically, making its folder on the first save;
// everything `update` leaves alone stays as it was. Returns the message for the user on failure:
// the path and the reason.
std::optional<std::string> UpdateSettingsFile(const QString& path,
                                              const std::function<void(IniDocument&)>& update);

}  // namespace linecalc
