// Drives the program's main window (the menu bar above the calculator's
// client area) and its tool windows on Qt's offscreen platform.

// The engine header comes before any Qt header: Qt defines a macro named
// SLOT, which is also the name of an engine export.
#include "pravelt.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "calculator/core/ini_document.h"
#include "calculator/core/settings_file.h"
#include "recorders.h"
#include "window/calculator_names.h"
#include "window/calculator_panel.h"
#include "window/main_frame.h"
#include "window/main_menu.h"
#include "window/zolmer_application.h"
#include "window_test_support.h"

namespace zolmer {

using testing::HelpRecorder;
using testing::HelpRequest;
using testing::MessageRecorder;

class MainFrameTest : public QObject {
  Q_OBJECT

 public:
  MessageRecorder& Messages() { return messages_; }

 private slots:
  void init();
  void cleanup();

  void clientAreaControlsKeepTheirPlacesBelowTheMenuBar();
  void menuMnemonicsLeaveTheClientAreaAltLetters();
  void everyShortcutWorksFromAnEntryField();
  void altLettersAndHelpStillReachTheClientArea();
  void controlPlusPOpensThePlotWindowOnce();
  void closingTheMainWindowClosesTheToolsAndSavesTheSettings();
  void thePlacementIsTheMainWindows();

 private:
  void Open();
  QLineEdit* Edit(const char* name) { return frame_->findChild<QLineEdit*>(name); }
  QList<QMenu*> Menus() const;

  MessageRecorder messages_;
  HelpRecorder help_;
  std::unique_ptr<TMainFrame> frame_;
};

void MainFrameTest::init() { testing::StartAsFirstStart(messages_, help_); }

void MainFrameTest::cleanup() { frame_.reset(); }

void MainFrameTest::Open() {
  frame_ = std::make_unique<TMainFrame>(messages_, help_);
  QVERIFY(testing::ShowActive(*frame_));
}

QList<QMenu*> MainFrameTest::Menus() const {
  QList<QMenu*> menus;
  for (QAction* action : frame_->menuBar()->actions()) {
    if (action->menu()) menus.append(action->menu());
  }
  return menus;
}

// Every control sits in the program's window exactly where it sits in the
// client area standing alone, and the client area starts below the menu bar.
void MainFrameTest::clientAreaControlsKeepTheirPlacesBelowTheMenuBar() {
  Open();
  TCalc1& client = frame_->calculator();
  const int menuHeight = frame_->menuBar()->height();
  QVERIFY(menuHeight > 0);
  QCOMPARE(client.geometry(), QRect(0, menuHeight, 509, 428));
  QCOMPARE(frame_->size(), QSize(509, 428 + menuHeight));
  QCOMPARE(frame_->minimumSize(), frame_->maximumSize());
  QVERIFY(!(frame_->windowFlags() & Qt::WindowMaximizeButtonHint));
  QCOMPARE(frame_->windowTitle(), QStringLiteral("Transmission Line Calculator"));

  TCalc1 alone(messages_, help_);
  alone.show();
  QVERIFY(QTest::qWaitForWindowExposed(&alone));
  int compared = 0;
  for (const QWidget* control : alone.findChildren<QWidget*>()) {
    // Controls by their unique names (Qt's own parts share theirs).
    const QString name = control->objectName();
    if (name.isEmpty() || alone.findChildren<QWidget*>(name).size() != 1) continue;
    const auto* placed = client.findChild<QWidget*>(name);
    QVERIFY2(placed != nullptr, qPrintable(name));
    QCOMPARE(placed->geometry(), control->geometry());
    QCOMPARE(placed->mapTo(&client, QPoint()), control->mapTo(&alone, QPoint()));
    ++compared;
  }
  QVERIFY(compared > 50);
}

void MainFrameTest::menuMnemonicsLeaveTheClientAreaAltLetters() {
  Open();
  QVERIFY(!Menus().isEmpty());
  for (QMenu* menu : Menus()) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(menu->title());
    QVERIFY2(!mnemonic.isEmpty(), qPrintable(menu->title()));
    for (const char letter : kClientAreaAltLetters) {
      QVERIFY2(mnemonic != QKeySequence(Qt::ALT | Qt::Key(letter)), qPrintable(menu->title()));
    }
    // Within a menu each entry has a letter of its own.
    QList<QKeySequence> letters;
    for (const QAction* entry : menu->actions()) {
      const QKeySequence letter = QKeySequence::mnemonic(entry->text());
      QVERIFY2(!letters.contains(letter), qPrintable(entry->text()));
      letters.append(letter);
    }
  }
}

void MainFrameTest::everyShortcutWorksFromAnEntryField() {
  Open();
  int pressed = 0;
  for (QMenu* menu : Menus()) {
    for (QAction* entry : menu->actions()) {
      if (entry->shortcut().isEmpty()) continue;
      QVERIFY(testing::Activate(*frame_));
      QLineEdit* field = Edit("freqEdit");
      QTest::mouseClick(field, Qt::LeftButton);
      QCOMPARE(QApplication::focusWidget(), field);
      QSignalSpy triggered(entry, &QAction::triggered);
      QTest::keySequence(field, entry->shortcut());
      QVERIFY2(triggered.count() == 1, qPrintable(entry->text()));
      ++pressed;
    }
  }
  QVERIFY(pressed > 0);
  QVERIFY(messages_.shown.empty());
}

void MainFrameTest::altLettersAndHelpStillReachTheClientArea() {
  Open();
  QSignalSpy analyzed(&frame_->calculator(), &TCalc1::Analyzed);
  QTest::mouseClick(Edit("widthEditM"), Qt::LeftButton);
  QTest::keyClick(Edit("widthEditM"), Qt::Key_A, Qt::AltModifier);
  QTRY_COMPARE(analyzed.count(), 1);
  QVERIFY(frame_->calculator().findChild<QLineEdit*>("impedEdit")->text() != "50.0");

  QTest::mouseClick(Edit("condEdit"), Qt::LeftButton);
  QTest::keyClick(Edit("condEdit"), Qt::Key_F1);
  QCOMPARE(help_.requests, (std::vector<HelpRequest>{{"PRAVELT.HLP", 2}}));
  QVERIFY(messages_.shown.empty());
}

void MainFrameTest::controlPlusPOpensThePlotWindowOnce() {
  Open();
  QLineEdit* field = Edit("widthEditM");
  QTest::mouseClick(field, Qt::LeftButton);
  QTest::keyClick(field, Qt::Key_P, Qt::ControlModifier);
  QWidget* plot = frame_->tools().Find("Plot");
  QVERIFY(plot != nullptr);
  QCOMPARE(plot->windowTitle(), QStringLiteral("Plot"));
  QVERIFY(plot->isVisible());
  QVERIFY(plot->isWindow());
  QVERIFY(!plot->isModal());

  plot->close();
  QVERIFY(testing::Activate(*frame_));
  QTest::mouseClick(field, Qt::LeftButton);
  QTest::keyClick(field, Qt::Key_P, Qt::ControlModifier);
  QCOMPARE(frame_->tools().Find("Plot"), plot);
  QVERIFY(plot->isVisible());
}

void MainFrameTest::closingTheMainWindowClosesTheToolsAndSavesTheSettings() {
  Open();
  QTest::keyClick(Edit("widthEditM"), Qt::Key_P, Qt::ControlModifier);
  QPointer<QWidget> plot = frame_->tools().Find("Plot");
  QVERIFY(plot && plot->isVisible());
  QVERIFY(frame_->close());
  // Nothing is left open to keep the program running.
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
  }
  frame_.reset();
  QVERIFY(plot.isNull());

  QVERIFY(QFile::exists(SettingsFilePath()));
  const IniDocument saved = testing::SavedSettings();
  QCOMPARE(saved.Value("EditFields", "WidthM"), std::optional<std::string>("100"));
  QVERIFY(saved.Value("Plot", "Points").has_value());
  QVERIFY(messages_.shown.empty());
}

// The placement saved and restored is the main window's, menu bar included.
void MainFrameTest::thePlacementIsTheMainWindows() {
  Open();
  frame_->move(200, 150);
  frame_.reset();
  Open();
  QCOMPARE(frame_->pos(), QPoint(200, 150));
  QCOMPARE(frame_->calculator().pos(), QPoint(0, frame_->menuBar()->height()));
}

}  // namespace zolmer

int main(int argc, char** argv) {
  return zolmer::testing::RunWindowTests<zolmer::MainFrameTest>(argc, argv);
}

#include "main_frame_test.moc"
