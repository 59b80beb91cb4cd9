#include "calculator/tools/stackup_settings.h"

#include <algorithm>
#include <array>

#include "calculator/core/integer_text.h"
#include "calculator/core/settings_file.h"

namespace linecalc {
namespace {

constexpr int kFrequencyUnits = 4;
constexpr int kAccuracies = 3;
constexpr int kDistributions = 2;

struct TextKey {
  std::string_view key;
  std::string StackupSettings::*member;
};

constexpr std::array<TextKey, 11> kTextKeys{{
    {"Board", &StackupSettings::board},
    {"Frequency", &StackupSettings::frequency},
    {"GoalTarget", &StackupSettings::goalTarget},
    {"Targets", &StackupSettings::targets},
    {"DiffTargets", &StackupSettings::diffTargets},
    {"WidthTolerance", &StackupSettings::widthTolerance},
    {"EtchTolerance", &StackupSettings::etchTolerance},
    {"ThicknessTolerance", &StackupSettings::thicknessTolerance},
    {"ErTolerance", &StackupSettings::erTolerance},
    {"Samples", &StackupSettings::samples},
    {"Seed", &StackupSettings::seed},
}};

struct IndexKey {
  std::string_view key;
  int StackupSettings::*member;
  int count;
};

constexpr std::array<IndexKey, 3> kIndexKeys{{
    {"FrequencyUnit", &StackupSettings::frequencyUnit, kFrequencyUnits},
    {"Accuracy", &StackupSettings::accuracy, kAccuracies},
    {"Distribution", &StackupSettings::distribution, kDistributions},
}};

// The board's text on one line: the settings file keeps no line breaks.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

StackupSettings StackupSettingsFromDocument(const IniDocument& document) {
  StackupSettings settings;
  for (const TextKey& entry : kTextKeys) {
    if (std::optional<std::string> text = document.Value(kStackupSection, entry.key))
      settings.*entry.member = std::move(*text);
  }
  for (const IndexKey& entry : kIndexKeys) {
    const std::optional<std::string> text = document.Value(kStackupSection, entry.key);
    const std::optional<int> index = text ? ParseInteger(*text) : std::nullopt;
    if (index && *index >= 0 && *index < entry.count) settings.*entry.member = *index;
  }
  return settings;
}

void WriteStackupSettingsToDocument(const StackupSettings& settings, IniDocument& document) {
  for (const TextKey& entry : kTextKeys) {
    document.SetValue(kStackupSection, entry.key, OneLine(settings.*entry.member));
  }
  for (const IndexKey& entry : kIndexKeys)
    document.SetValue(kStackupSection, entry.key, std::to_string(settings.*entry.member));
}

StackupSettings LoadStackupSettings(const QString& path) {
  return StackupSettingsFromDocument(ReadSettingsDocument(path));
}

std::optional<std::string> SaveStackupSettings(const QString& path,
                                               const StackupSettings& settings) {
  return UpdateSettingsFile(path, [&settings](IniDocument& document) {
    WriteStackupSettingsToDocument(settings, document);
  });
}

}  // namespace linecalc
