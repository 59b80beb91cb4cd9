#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "calculator/core/ini_document.h"
#include "calculator/core/message_sink.h"
#include "calculator/core/settings_file.h"
#include "window/settings_data.h"

namespace linecalc {

// The main window's settings in the settings file (the file itself and its
// other sections: calculator/core/settings_file.h).

// The settings held in a document, with the default of every value that is
// missing or not usable: a "Tab" or unit index that is not a whole number,
// or a placement that is not of the stored form (no placement applied). A
// unit index that is a whole number is taken as it stands, also when it
// names no unit.
Settings SettingsFromDocument(const IniDocument& document, std::string_view windowKey);

// Writes the settings into a document in file order: "Positions",
// "TabPos", "EditFields", "UnitFields". Other sections and keys of the
// document stay.
void WriteSettingsToDocument(const Settings& settings, std::string_view windowKey,
                             IniDocument& document);

// Reads the settings file at `path`. A missing, unreadable or oversized file
// gives the defaults; reading never fails.
Settings ReadSettingsFile(const QString& path, std::string_view windowKey);

// Writes the settings into the file at `path`, keeping the sections and keys
// of the current file that the program does not know, and replacing the file
// atomically. Returns the message for the user on failure: the path and the
// reason.
std::optional<std::string> WriteSettingsFile(const QString& path, const Settings& settings,
                                             std::string_view windowKey);

// Reads the settings file at SettingsFilePath().
Settings LoadSettings(std::string_view windowKey);

// Writes the settings file at SettingsFilePath(); a failure is shown through
// `messages` with an OK button. Returns whether the file was written.
bool SaveSettings(const Settings& settings, std::string_view windowKey, MessageSink& messages);

}  // namespace linecalc
