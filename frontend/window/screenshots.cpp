/*
 * Photographs the main window on each line page after an analysis, then the help window, and
 * writes the pictures as PNG files.
 */
#include "window/screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>

#include <array>

#include "window/help_window.h"
#include "window/main_frame.h"

namespace zolmer {
namespace {

// Indexed by the notebook's page number, so the order must match that of the tabs.
constexpr std::array<const char*, 5> kPageFileNames{
    "microstrip.png", "stripline.png", "cpw.png", "grounded-cpw.png", "slot-line.png"};

// Handling one event can queue others, such as a repaint after a layout change, so several passes
// run before a picture is taken.
void Settle() {
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

bool Save(QWidget& widget, const QDir& folder, const char* fileName) {
  const QString path = folder.filePath(QString::fromLatin1(fileName));
  const bool saved = widget.grab().save(path, "PNG");
  QTextStream(stderr) << (saved ? "saved " : "could not save ") << path << '\n';
  return saved;
}

}  // namespace

std::optional<QString> ScreenshotFolder(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--screenshots"));
  // The option needs a value after it: as the last of 3 arguments it sits at 2, and 2 + 1 >= 3
  // gives nullopt.
  if (at < 0 || at + 1 >= arguments.size()) return std::nullopt;
  return arguments[at + 1];
}

int SaveScreenshots(TMainFrame& window, HtmlHelpService& help, const QString& folder) {
  const QDir dir(folder);
  if (!dir.mkpath(QStringLiteral("."))) return 1;
  window.show();
  Settle();
  auto* notebook = window.findChild<QTabWidget*>(QStringLiteral("tLineNoteBook"));
  auto* analyze = window.findChild<QPushButton*>(QStringLiteral("analyze"));
  bool allSaved = true;
  for (int page = 0; page < static_cast<int>(kPageFileNames.size()); ++page) {
    notebook->setCurrentIndex(page);
    analyze->click();
    Settle();
    // Save stands left of && so that an earlier failure cannot short-circuit it; the remaining
    // pictures are still written.
    allSaved = Save(window, dir, kPageFileNames[page]) && allSaved;
  }
  notebook->setCurrentIndex(0);
  help.ShowHelp(kHelpFileName, kDielectricHelpContext);
  Settle();
  allSaved = Save(*help.window(), dir, "help.png") && allSaved;
  return allSaved ? 0 : 1;
}

}  // namespace zolmer
