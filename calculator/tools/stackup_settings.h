#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "calculator/core/ini_document.h"

namespace linecalc {

// The Stack-up window's section of the settings file. The main window's
// sections are never read or written here.
inline constexpr std::string_view kStackupSection = "StackUp";

// What the window remembers: the stack-up as its file's JSON text (on one
// line), the study's entries as typed and the accuracy chosen.
struct StackupSettings {
  std::string board;  // a board stack-up file's text; empty: the window's example
  std::string frequency = "1";
  int frequencyUnit = 3;  // GHz
  int accuracy = 1;       // normal
  std::string goalTarget = "50";
  std::string targets = "50";
  std::string diffTargets = "90, 100";
  std::string widthTolerance = "10";  // per cent of the width
  std::string etchTolerance = "0";
  std::string thicknessTolerance = "10";  // per cent
  std::string erTolerance = "0.2";
  std::string samples = "1000";
  std::string seed = "1";
  int distribution = 0;  // uniform

  friend bool operator==(const StackupSettings&, const StackupSettings&) = default;
};

// The settings held in a document; a missing or unusable value keeps its
// default.
StackupSettings StackupSettingsFromDocument(const IniDocument& document);
void WriteStackupSettingsToDocument(const StackupSettings& settings, IniDocument& document);

StackupSettings LoadStackupSettings(const QString& path);
// Writes the window's section, keeping the rest of the file; the message for
// the user on failure.
std::optional<std::string> SaveStackupSettings(const QString& path,
                                               const StackupSettings& settings);

}  // namespace linecalc
