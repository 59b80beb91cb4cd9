#pragma once

// Steps the window tests share: showing a window and waiting until it is
// active, opening a tool window from a key press, reading back the settings
// file, and the test program's main function.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <string_view>

#include "calculator/core/ini_document.h"
#include "calculator/core/settings_file.h"
#include "recorders.h"
#include "window/calculator_names.h"
#include "window/main_frame.h"
#include "window/zolmer_application.h"

namespace zolmer::testing {

inline QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Removes the settings file and forgets what the recorders hold, so that the
// next window opens as on a first start.
inline void StartAsFirstStart(MessageRecorder& messages, HelpRecorder& help) {
  QFile::remove(SettingsFilePath());
  messages.shown.clear();
  help.requests.clear();
}

// Makes `window` the active window and waits until it is; false when it never
// becomes active.
[[nodiscard]] inline bool Activate(QWidget& window) {
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

// Shows `window` and waits until it is the active window.
[[nodiscard]] inline bool ShowActive(QWidget& window) {
  window.show();
  return Activate(window);
}

// Clicks into `field` of the main window, presses `keys` there and waits
// until the tool window `title` is the active window. Returns the tool window,
// or nullptr when it did not open or never became active.
inline QWidget* OpenToolWindow(TMainFrame& frame, QLineEdit& field, QKeyCombination keys,
                               std::string_view title) {
  if (!Activate(frame)) return nullptr;
  QTest::mouseClick(&field, Qt::LeftButton);
  QTest::keyClick(&field, keys.key(), keys.keyboardModifiers());
  QWidget* tool = frame.tools().Find(title);
  if (tool == nullptr) return nullptr;
  // The offscreen platform may hand the activation back to the main window
  // once; the tool window is made active as a window manager would.
  const auto active = [tool] { return QApplication::activeWindow() == tool; };
  const bool becameActive = QTest::qWaitFor([&] {
    if (!active()) tool->activateWindow();
    return active();
  });
  return becameActive ? tool : nullptr;
}

// Makes the window of `control` active, gives `control` the focus and
// presses Ctrl+C there. Returns the clipboard's text afterwards (emptied
// before the key), or a note that the window never became active.
inline QString CopyWithKeys(QWidget& control) {
  QWidget* window = control.window();
  QApplication::clipboard()->clear();
  const bool active = QTest::qWaitFor([window] {
    if (QApplication::activeWindow() != window) window->activateWindow();
    return QApplication::activeWindow() == window;
  });
  if (!active) return QStringLiteral("(the window never became active)");
  control.setFocus();
  QTest::keyClick(&control, Qt::Key_C, Qt::ControlModifier);
  return QApplication::clipboard()->text();
}

// The settings file as the program saved it.
inline IniDocument SavedSettings() { return ReadSettingsDocument(SettingsFilePath()); }

// Runs the slots of a `Test` object on the program's application object, with
// the settings file in a folder of its own that is removed afterwards.
// Exceptions that escape event handlers go to the test's message recorder
// when it offers one through Messages().
template <typename Test>
int RunWindowTests(int argc, char** argv) {
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ZolmerApplication app(argc, argv);
  Test test;
  if constexpr (requires { test.Messages(); }) app.SetErrorSink(&test.Messages());
  return QTest::qExec(&test, argc, argv);
}

}  // namespace zolmer::testing
