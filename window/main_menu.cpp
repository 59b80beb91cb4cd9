#include "window/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "window/diff_pair_window.h"
#include "window/field_check_window.h"
#include "window/main_frame.h"
#include "window/material_menus.h"
#include "window/plot_window.h"
#include "window/stackup_window.h"

// How to extend the menu bar. Everything is listed in BuildMainMenu below.
//
// - A menu: `QMenu& menu = AddMenu(frame, "&Name");`. Its mnemonic letter
//   must not be one of kClientAreaAltLetters (A, S, H, M, P, C, G, L); the
//   menu-bar test checks every menu against them.
// - An entry: `AddEntry(menu, "nameAction", "&Text", shortcut, action);`.
//   The shortcut works anywhere in the main window, also while an entry field
//   has the focus; the menu-bar test presses every entry's shortcut in an
//   entry field. Use QKeySequence() for an entry without a shortcut.
// - A tool window: the entry's action calls
//   `frame.tools().Show("Name", [&frame](QWidget* parent) { return new
//   MyWindow(..., parent); })`, which makes the window once (a child of the
//   main window with the Qt::Window flag, so it is non-modal and closes with
//   the main window) and shows and raises it. To follow Analyze and
//   Synthesize, connect to TCalc1::Analyzed and TCalc1::Synthesized.

namespace zolmer {
namespace {

void OpenPlot(TMainFrame& frame) {
  frame.tools().Show(kPlotWindowTitle, [&frame](QWidget* parent) {
    return new PlotWindow(frame.calculator(), frame.help(), frame.messages(), parent);
  });
}

void OpenFieldCheck(TMainFrame& frame) {
  QWidget* existing = frame.tools().Find(kFieldCheckTitle);
  frame.tools().Show(kFieldCheckTitle, [&frame](QWidget* parent) {
    return new FieldCheckWindow(frame.calculator(), frame.help(), parent);
  });
  // Opening it again checks the line as it stands now.
  if (existing != nullptr) static_cast<FieldCheckWindow*>(existing)->CheckCalculator();
}

void OpenDiffPair(TMainFrame& frame) {
  frame.tools().Show(kDiffPairTitle, [&frame](QWidget* parent) {
    return new DiffPairWindow(frame.messages(), frame.help(), parent);
  });
}

void OpenStackup(TMainFrame& frame) {
  frame.tools().Show(kStackupTitle, [&frame](QWidget* parent) {
    return new StackupWindow(frame.messages(), frame.help(), parent);
  });
}

}  // namespace

QMenu& AddMenu(TMainFrame& frame, const char* title) {
  return *frame.menuBar()->addMenu(QString::fromUtf8(title));
}

void AddEntry(QMenu& menu, const char* name, const char* text, const QKeySequence& shortcut,
              std::function<void()> action) {
  QAction* entry = menu.addAction(QString::fromUtf8(text));
  entry->setObjectName(QString::fromLatin1(name));
  entry->setShortcut(shortcut);
  entry->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(entry, &QAction::triggered, &menu, [action = std::move(action)] { action(); });
}

void BuildMainMenu(TMainFrame& frame) {
  QMenu& tools = AddMenu(frame, "&Tools");
  AddEntry(tools, "plotAction", "&Plot", QKeySequence(Qt::CTRL | Qt::Key_P),
           [&frame] { OpenPlot(frame); });
  AddEntry(tools, "fieldCheckAction", "&Field Check", QKeySequence(Qt::CTRL | Qt::Key_F),
           [&frame] { OpenFieldCheck(frame); });
  AddEntry(tools, "diffPairAction", "&Differential Pair", QKeySequence(Qt::CTRL | Qt::Key_D),
           [&frame] { OpenDiffPair(frame); });
  AddEntry(tools, "stackupAction", "&Stack-up...", QKeySequence(Qt::CTRL | Qt::Key_U),
           [&frame] { OpenStackup(frame); });
  QMenu& materials = AddMenu(frame, "Mate&rials");
  materials.setObjectName(QStringLiteral("materialsMenu"));
  AddMaterialPresets(materials, frame.calculator());
}

}  // namespace zolmer
