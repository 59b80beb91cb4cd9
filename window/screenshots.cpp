#include "window/screenshots.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>
#include <QThread>

#include <array>

#include "window/diff_pair_window.h"
#include "window/field_check_window.h"
#include "window/help_window.h"
#include "window/main_frame.h"
#include "window/plot_window.h"
#include "window/stackup_window.h"

namespace zolmer {
namespace {

constexpr std::array<const char*, 5> kPageFileNames{"microstrip.png", "stripline.png", "cpw.png",
                                                    "grounded-cpw.png", "slot-line.png"};

// Long enough for the charts to lay themselves out and line up, which takes
// a few rounds of posted events.
constexpr qint64 kSettleMs = 300;

void Settle() {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kSettleMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}

bool Save(QWidget& widget, const QDir& folder, const char* fileName) {
  const QString path = folder.filePath(QString::fromLatin1(fileName));
  const bool saved = widget.grab().save(path, "PNG");
  QTextStream(stderr) << (saved ? "saved " : "could not save ") << path << '\n';
  return saved;
}

// Long enough for any solve of the pictures on a loaded machine.
constexpr qint64 kSolveTimeoutMs = 120000;
constexpr int kSolvePollMs = 20;
constexpr int kFieldCheckWidth = 900;
constexpr int kFieldCheckHeight = 560;
constexpr int kStackupWidth = 1280;
constexpr int kStackupHeight = 840;

// Whether a tool window still solves: its static answer, or the losses that
// follow it where the window has them.
template <class Window>
bool Busy(const Window& window) {
  if constexpr (requires { window.SolvingLosses(); })
    return window.Solving() || window.SolvingLosses();
  else
    return window.Solving();
}

// Lets a tool window's background solves end and their answers arrive.
template <class Window>
void AwaitSolve(const Window& window) {
  QElapsedTimer waited;
  waited.start();
  while (Busy(window) && waited.elapsed() < kSolveTimeoutMs) {
    QCoreApplication::processEvents();
    QThread::msleep(kSolvePollMs);
  }
  Settle();
}

void Trigger(TMainFrame& window, const char* action) {
  window.findChild<QAction*>(QString::fromLatin1(action))->trigger();
  Settle();
}

// The Field Check of the microstrip page with its mesh shown, and the
// Differential Pair's and the Stack-up window's first start, solved.
bool SaveToolWindows(TMainFrame& window, const QDir& folder) {
  Trigger(window, "fieldCheckAction");
  auto* check = dynamic_cast<FieldCheckWindow*>(window.tools().Find(kFieldCheckTitle));
  check->resize(kFieldCheckWidth, kFieldCheckHeight);
  check->findChild<QCheckBox*>(QStringLiteral("showMesh"))->setChecked(true);
  check->SolveAgain();
  AwaitSolve(*check);
  bool saved = Save(*check, folder, "field-check.png");
  Trigger(window, "diffPairAction");
  auto* pair = dynamic_cast<DiffPairWindow*>(window.tools().Find(kDiffPairTitle));
  pair->Analyze();
  AwaitSolve(*pair);
  saved = Save(*pair, folder, "differential-pair.png") && saved;
  Trigger(window, "stackupAction");
  auto* stackup = dynamic_cast<StackupWindow*>(window.tools().Find(kStackupTitle));
  stackup->resize(kStackupWidth, kStackupHeight);
  stackup->Solve();
  AwaitSolve(*stackup);
  return Save(*stackup, folder, "stackup.png") && saved;
}

}  // namespace

std::optional<QString> ScreenshotFolder(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--screenshots"));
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
    allSaved = Save(window, dir, kPageFileNames[page]) && allSaved;
  }
  notebook->setCurrentIndex(0);
  analyze->click();
  window.findChild<QAction*>(QStringLiteral("plotAction"))->trigger();
  Settle();
  if (QWidget* plot = window.tools().Find(kPlotWindowTitle)) {
    allSaved = Save(*plot, dir, "plot.png") && allSaved;
    plot->close();
  }
  allSaved = SaveToolWindows(window, dir) && allSaved;
  help.ShowHelp(kHelpFileName, kDielectricHelpContext);
  Settle();
  allSaved = Save(*help.window(), dir, "help.png") && allSaved;
  return allSaved ? 0 : 1;
}

}  // namespace zolmer
