#include "window/tool_placement.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "calculator/core/settings_file.h"
#include "window/window_placement.h"

namespace zolmer {
namespace {

constexpr std::string_view kPlacementKey = "Placement";

// The section of a tool window: its title without spaces ("Plot",
// "FieldCheck", "DifferentialPair"), where the window keeps its choices too.
std::string SectionOf(std::string_view title) {
  std::string section;
  for (const char c : title) {
    if (c != ' ') section += c;
  }
  return section;
}

std::optional<WindowPlacement> SavedPlacement(const std::string& section) {
  const IniDocument document = ReadSettingsDocument(SettingsFilePath());
  const std::optional<std::string> text = document.Value(section, kPlacementKey);
  if (!text) return std::nullopt;
  return ParsePlacement(*text);
}

// Saves its window's placement whenever the window is hidden (closed). A
// settings file that cannot be written is reported by the window's own save
// of its choices, or by the main window's.
class PlacementSaver : public QObject {
 public:
  PlacementSaver(QWidget& window, std::string section)
      : QObject(&window), window_(window), section_(std::move(section)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Hide && !window_.isMinimized()) Save();
    return false;
  }

 private:
  void Save() const {
    const std::string text = FormatPlacement(PlacementOf(window_));
    UpdateSettingsFile(SettingsFilePath(), [&](IniDocument& document) {
      document.SetValue(section_, kPlacementKey, text);
    });
  }

  QWidget& window_;
  std::string section_;
};

}  // namespace

void KeepToolPlacement(QWidget& window, std::string_view title) {
  std::string section = SectionOf(title);
  if (const std::optional<WindowPlacement> saved = SavedPlacement(section)) {
    ApplyPlacement(window, *saved, RestoredSize::Saved);
  }
  new PlacementSaver(window, std::move(section));
}

}  // namespace zolmer
