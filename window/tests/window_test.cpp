// Drives the real main window as a user would: typing, leaving fields,
// clicking, switching pages, pressing F1; and closes and reopens it to check
// the settings file. Message boxes and help requests are recorded.

// The engine header comes before any Qt header: Qt defines a macro named
// SLOT, which is also the name of an engine export.
#include "pravelt.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <cmath>
#include <memory>

#include "calculator/core/number_format.h"
#include "calculator/lines/line_type.h"
#include "recorders.h"
#include "window/calculator_names.h"
#include "window/calculator_panel.h"
#include "window/help_window.h"
#include "window/main_settings_file.h"
#include "window/message_box_sink.h"
#include "window/zolmer_application.h"
#include "window_test_support.h"

namespace zolmer {
namespace {

using testing::HelpRecorder;
using testing::HelpRequest;
using testing::MessageRecorder;
using testing::Q;
using testing::ShownMessage;

// An object whose event handler fails, as a handler with a fault would.
class FailingObject : public QObject {
 public:
  // Only QEvent::User throws; other events keep QObject's normal handling, so the object can be
  // created and destroyed as usual.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::runtime_error("Handler failed");
    return QObject::event(event);
  }
};

// Shows messages in real modal message boxes, as the program does, and
// presses the box's button once it is up; keeps each text and whether the
// box was modal with the error icon.
class ClosingMessageBoxes : public MessageSink {
 public:
  // The timer is armed before the box is shown because a modal box runs its own event loop and
  // holds up the caller until it is closed. The press has to come from inside that loop.
  void ShowError(std::string_view text, MessageButton button) override {
    QTimer::singleShot(50, [this] { PressTheButton(); });
    boxes_.ShowError(text, button);
  }
  std::vector<std::string> texts;
  // Each box is ANDed into this flag, so one wrong box leaves it false for good. It is also true
  // when no box came up, so check it together with texts.
  bool allModalErrors = true;

 private:
  // Runs from a timer. If no message box is the active modal widget yet, it tries again every 20
  // ms instead of giving up, since a box left open would block the test.
  void PressTheButton() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      QTimer::singleShot(20, [this] { PressTheButton(); });
      return;
    }
    // The text and the box's properties are read before the click, because the click closes the
    // box.
    texts.push_back(box->text().toStdString());
    allModalErrors = allModalErrors && box->icon() == QMessageBox::Critical &&
                     box->buttons().size() == 1 && box->isModal();
    box->buttons().front()->click();
  }
  MessageBoxSink boxes_;
};

}  // namespace

// Qt Test runs the private slots as test functions in the order declared, with init() before and
// cleanup() after each one. A new private slot therefore becomes a test by itself; helpers belong
// in the plain private section. Q_OBJECT in a .cpp file is why the .moc file is included at the
// end.
class WindowTest : public QObject {
  Q_OBJECT

 public:
  MessageRecorder& Messages() { return messages_; }

 private slots:
  void init();
  void cleanup();

  void firstStartShowsTheDefaultsOnTheMicrostripPage();
  void controlsSitAtTheirPlaces();
  void tabKeyVisitsTheEntryFieldsAndButtons();
  void analyzeOnTheDefaultsShowsTheEngineResults();
  void analyzeAndSynthesizeOnEveryPage();
  void synthesisShowsTheDimensionAndLengthInTheSelectedUnits();
  void badWidthStopsAnalyzeAndLeavesTheResults();
  void twoBadFieldsGiveTwoMessagesAndTheFocusGoesToTheFirst();
  void clickOutOfABadFieldIsLost();
  void messageBoxTakingTheFocusStartsNoSecondRead();
  void rejectedElectricalLengthDoesNotStopSynthesize();
  void engineRefusalShowsTheEngineMessage();
  void derivedResultOverflowIsShownAsAnError();
  void unitChangeRedisplaysWithoutReading();
  void groundedCpwAndSlotLineHideTheLossControls();
  void helpKeyAsksForTheContextOfTheFocusedControl();
  void helpPagesOpenAtTheTopicOfTheContext();
  void closeAndReopenRestoresTheState();
  void damagedSettingsFileDoesNotStopTheStart();
  void restoredGroundedCpwPageHidesTheLossFieldsBeforeTheyAreRead();
  void positionOffEveryScreenIsBroughtBackOnScreen();
  void escapedExceptionIsShownAndTheProgramGoesOn();

 private:
  void Open() { Open(messages_); }
  // Lets a test put its own sink in place of the recorder. Such a sink has to outlive the window.
  void Open(MessageSink& messages);
  void Reopen();
  // The three lookups go by object name and type, and findChild gives null when nothing matches.
  // Text(), Type() and Click() use the result directly, so the name must be that of an existing
  // control.
  QLineEdit* Edit(const char* name) { return window_->findChild<QLineEdit*>(name); }
  QComboBox* Units(const char* name) { return window_->findChild<QComboBox*>(name); }
  QPushButton* Button(const char* name) { return window_->findChild<QPushButton*>(name); }
  QString Text(const char* name) { return Edit(name)->text(); }
  // Serves as the failure text of QVERIFY2. An empty list gives "", so it can be evaluated when
  // the check passes too. The pointer belongs to the recorded message and holds only while the
  // list is unchanged.
  const char* FirstMessage() const {
    return messages_.shown.empty() ? "" : messages_.shown.front().text.c_str();
  }
  // Clicks into a field, replaces its text by typing.
  void Type(const char* name, const QString& text);
  // Presses Tab in the focused control.
  void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
  void Click(const char* button) { QTest::mouseClick(Button(button), Qt::LeftButton); }
  void OpenPage(int page);
  QString SettingsPath() const { return SettingsFilePath(); }

  MessageRecorder messages_;
  HelpRecorder help_;
  // Declared after the two recorders so that it is destroyed before them: members go in reverse
  // order, and the window is built on both.
  std::unique_ptr<TCalc1> window_;
};

void WindowTest::init() { testing::StartAsFirstStart(messages_, help_); }

// Qt Test calls this even when a failed check has returned early from the test, so no window is
// carried over into the next one. Resetting an empty pointer, as after a test that opened no
// window, does nothing.
void WindowTest::cleanup() { window_.reset(); }

void WindowTest::Open(MessageSink& messages) {
  // The new window is built before the assignment destroys the one held so far.
  window_ = std::make_unique<TCalc1>(messages, help_);
  // The focus checks need an active window, as QApplication::focusWidget() is null without one. A
  // failed check here returns only from Open(): the test is marked as failed, but its caller goes
  // on.
  QVERIFY(testing::ShowActive(*window_));
}

void WindowTest::Reopen() {
  // This has to come before Open(), whose assignment would otherwise build the new window, and
  // read the settings, before the old one had saved them.
  window_.reset();  // closing saves the settings
  Open();
}

void WindowTest::Type(const char* name, const QString& text) {
  QLineEdit* edit = Edit(name);
  // A real click moves the focus, so the field left behind is read just as it is for a user. If
  // that field is rejected, the focus goes back to it and the check below fails.
  QTest::mouseClick(edit, Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), edit);
  // Without the selection, Delete would remove one character at most. The new text is only typed
  // here; the calculator takes it when the focus leaves the field.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

void WindowTest::OpenPage(int page) {
  auto* notebook = window_->findChild<QTabWidget*>("tLineNoteBook");
  QTabBar* tabs = notebook->tabBar();
  // tabRect() is in the tab bar's own coordinates, so the click goes to the tab bar and not to the
  // notebook.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
  QCOMPARE(notebook->currentIndex(), page);
}

void WindowTest::firstStartShowsTheDefaultsOnTheMicrostripPage() {
  Open();
  QCOMPARE(window_->windowTitle(), QStringLiteral("Transmission Line Calculator"));
  QCOMPARE(window_->size(), QSize(509, 428));
  // Equal limits mean that the user cannot resize the window, which fits the missing maximize
  // button checked below.
  QCOMPARE(window_->minimumSize(), window_->maximumSize());
  QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
  QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
  QCOMPARE(window_->findChild<QTabWidget*>("tLineNoteBook")->currentIndex(), 0);

  const std::pair<const char*, const char*> texts[] = {
      {"widthEditM", "100"}, {"heightEditM", "100"},    {"thickEditM", "1"},
      {"erEdit", "12.9"},    {"lossTanEdit", "0.0005"}, {"condEdit", "4.1E7"},
      {"freqEdit", "10"},    {"lengthEdit", "1000"},    {"impedEdit", "50.0"}};
  for (const auto& [name, text] : texts) QCOMPARE(Text(name), QString::fromLatin1(text));
  QCOMPARE(Units("widthUnitM")->currentText(), QStringLiteral("um"));
  QCOMPARE(Units("freqUnit")->currentText(), QStringLiteral("GHz"));
  QCOMPARE(Units("condUnit")->currentText(), QStringLiteral("S/m"));
  QVERIFY(messages_.shown.empty());
}

void WindowTest::controlsSitAtTheirPlaces() {
  Open();
  struct Place {
    const char* name;
    QRect rect;
  };
  // geometry() is relative to a control's parent, so the positions are not all in one coordinate
  // system. For example, freqEdit at y 17 and eLengthEdit at y 23, both 24 high at x 136, would
  // overlap if they shared a parent.
  const Place places[] = {
      {"tLineNoteBook", {0, -1, 509, 149}}, {"widthEditM", {136, 8, 121, 24}},
      {"widthUnitM", {264, 8, 69, 24}},     {"thickEditSp", {136, 64, 121, 24}},
      {"gapEditC", {136, 32, 121, 24}},     {"thickUnitCg", {264, 87, 69, 24}},
      {"heightEditSl", {136, 36, 121, 24}}, {"freqEdit", {136, 17, 121, 24}},
      {"lossTanEdit", {136, 129, 121, 24}}, {"condUnit", {264, 101, 69, 24}},
      {"eLengthEdit", {136, 23, 121, 24}},  {"lossUnit", {264, 79, 69, 24}},
      {"impedEdit", {364, 31, 121, 24}},    {"effEdit", {364, 79, 121, 24}},
      {"analyze", {362, 152, 141, 37}},     {"synthesize", {362, 192, 141, 37}},
      {"HelpButton", {362, 232, 143, 33}},
  };
  for (const Place& place : places) {
    const QWidget* control = window_->findChild<QWidget*>(place.name);
    QVERIFY2(control != nullptr, place.name);
    QCOMPARE(control->geometry(), place.rect);
  }
  // The trailing spaces are part of the caption. The ampersand sets the Alt shortcut, and other
  // tests press Alt+A and Alt+S.
  QCOMPARE(Button("analyze")->text(), QStringLiteral("&Analyze    "));
  QCOMPARE(Button("synthesize")->text(), QStringLiteral("&Synthesize"));
  QCOMPARE(Button("HelpButton")->text(), QStringLiteral("&Help"));
  QCOMPARE(Edit("erEdit")->toolTip(), QStringLiteral("F1 for dielectric info"));
  QCOMPARE(Edit("impedEdit")->toolTip(), QStringLiteral("Enter Impedance to Synthesize"));
  QVERIFY(Edit("betaEdit")->isReadOnly());
  QVERIFY(!Units("betaUnit")->isEditable());
  QCOMPARE(Units("betaUnit")->count(), 12);
  const QStringList captions{"&Microstrip", "Stri&pline", "&CPW", "&Grounded CPW", "S&lot Line"};
  auto* notebook = window_->findChild<QTabWidget*>("tLineNoteBook");
  for (int page = 0; page < captions.size(); ++page) {
    QCOMPARE(notebook->tabText(page), captions[page]);
  }
}

void WindowTest::tabKeyVisitsTheEntryFieldsAndButtons() {
  Open();
  // Starting on the tab bar makes the first Tab land in the first field of the page.
  window_->findChild<QTabWidget*>("tLineNoteBook")->tabBar()->setFocus(Qt::TabFocusReason);
  const QStringList expected{
      "widthEditM",  "heightEditM", "thickEditM", "freqEdit", "lengthEdit", "erEdit",    "condEdit",
      "lossTanEdit", "eLengthEdit", "impedEdit",  "analyze",  "synthesize", "HelpButton"};
  QStringList visited;
  // Thirteen presses have to visit thirteen controls, so the unit boxes and the read-only results
  // must be skipped. Each Tab out of an entry field also reads the fields; a rejected default
  // would pull the focus back and repeat a name in the list.
  for (qsizetype i = 0; i < expected.size(); ++i) {
    Tab();
    visited.append(QApplication::focusWidget()->objectName());
  }
  QCOMPARE(visited, expected);
  QVERIFY(messages_.shown.empty());
}

void WindowTest::analyzeOnTheDefaultsShowsTheEngineResults() {
  Open();
  double loss = 0.0, z0 = 0.0, eeff = 0.0;
  // The engine is called directly to get the expected values. It works in inches: 100e-6 m /
  // 0.0254 is about 0.003937 inch, and 4.1e7 S/m * 0.0254 is 1041400 S per inch. The frequency is
  // 10 GHz in Hz, and a return of 0 means success.
  QCOMPARE(MSTRIP(1, 1.0, 100e-6 / 0.0254, 1e-6 / 0.0254, 12.9, 0.0005, 1e10, 4.1e7 * 0.0254, &loss,
                  &z0, &eeff),
           std::int16_t{0});
  // With eeff = 1 this would be about 12008.3 deg/m; a larger eeff raises it by its square root.
  const double beta = std::sqrt(eeff) * (1.20083055164639e-06 * 1e10);  // deg/m

  Click("analyze");

  QVERIFY(messages_.shown.empty());
  QCOMPARE(Text("impedEdit"), Q(FormatNumber(z0)));
  QCOMPARE(Text("effEdit"), Q(FormatNumber(eeff)));
  // The engine's loss is per inch. Multiplying by 39.37 inches per metre and dividing by 1e6 um
  // per metre gives the unit shown.
  QCOMPARE(Text("lossEdit"), Q(FormatNumber(loss * 39.37007874015748 / 1e6)));  // dB/um
  QCOMPARE(Text("betaEdit"), Q(FormatNumber(beta / 1e6)));                      // deg/um
  QCOMPARE(Text("eLengthEdit"), Q(FormatNumber(beta * 1e-3)));                  // 1000 um
}

void WindowTest::analyzeAndSynthesizeOnEveryPage() {
  Open();
  // One window serves all the pages, so the values that one page leaves in the common fields are
  // the starting point for the next.
  for (int page = 0; page < kLineTypeCount; ++page) {
    OpenPage(page);
    Click("analyze");
    QVERIFY2(messages_.shown.empty(), FirstMessage());
    // Aim at 90 % of the impedance of the line as it is.
    const double target = 0.9 * Text("impedEdit").toDouble();
    // This comes after Analyze, which overwrites the impedance and electrical length fields with
    // its results.
    Type("impedEdit", Q(FormatNumber(target)));
    Type("eLengthEdit", QStringLiteral("90"));
    Click("synthesize");
    QVERIFY2(messages_.shown.empty(), FirstMessage());
    QCOMPARE(Text("eLengthEdit"), QStringLiteral("90"));

    // Analysing the synthesized line closes the loop: its impedance and electrical length must
    // come back to what was asked for.
    Click("analyze");
    QVERIFY2(messages_.shown.empty(), FirstMessage());
    // The displayed text is compared, with a tolerance of 0.1 %: for a target of 45 the result may
    // be off by less than 0.045.
    QVERIFY2(
        std::abs(Text("impedEdit").toDouble() - target) < 1e-3 * target,
        qPrintable(QString("page %1: %2 for %3").arg(page).arg(Text("impedEdit")).arg(target)));
    QVERIFY(std::abs(Text("eLengthEdit").toDouble() - 90.0) < 0.01);
  }
}

void WindowTest::synthesisShowsTheDimensionAndLengthInTheSelectedUnits() {
  Open();
  QTest::keyClick(Units("widthUnitM"), Qt::Key_Down);  // mm
  QTest::keyClick(Units("lengthUnit"), Qt::Key_Down);  // mm
  // The stored width is still 100 um; only its display changed, to 0.1 mm.
  QCOMPARE(Text("widthEditM"), QStringLiteral("0.1"));
  Type("eLengthEdit", QStringLiteral("90"));
  Click("synthesize");

  QVERIFY(messages_.shown.empty());
  const KCalculator& calc = window_->form().calc();
  // The calculator holds metres, so dividing by 1e-3 gives the millimetres shown.
  QCOMPARE(Text("widthEditM"), Q(FormatNumber(calc.Dims(LineType::Microstrip).W / 1e-3)));
  // Guards the comparison above, which would also pass if the synthesis had left the width at its
  // default.
  QVERIFY(calc.Dims(LineType::Microstrip).W != 100e-6);
  QCOMPARE(Text("lengthEdit"), Q(FormatNumber(calc.length / 1e-3)));
  // Length in metres times beta in degrees per metre gives the electrical length, here the 90
  // degrees typed.
  QVERIFY(std::abs(calc.length * calc.beta - 90.0) < 1e-9);
}

void WindowTest::badWidthStopsAnalyzeAndLeavesTheResults() {
  Open();
  Type("widthEditM", QStringLiteral("0"));
  // The click first takes the focus from the width field, which reads it. The rejection puts the
  // focus back before the button can act, so there is one message and no analysis.
  Click("analyze");  // leaves the width field, then would analyse

  QCOMPARE(messages_.shown,
           (std::vector<ShownMessage>{{"Width must be greater than 0", MessageButton::Ok}}));
  // "50.0" and "1.0" are the default texts. A redisplay of the stored impedance would show "50",
  // so these also prove that the results were not rewritten.
  QCOMPARE(Text("impedEdit"), QStringLiteral("50.0"));
  QCOMPARE(Text("effEdit"), QStringLiteral("1.0"));
  QCOMPARE(QApplication::focusWidget(), Edit("widthEditM"));
  QCOMPARE(Edit("widthEditM")->selectedText(), QStringLiteral("0"));

  // Analyze pressed while the entry stays rejected reports it again and
  // analyses nothing.
  QTest::keyClick(window_.get(), Qt::Key_A, Qt::AltModifier);
  // A shortcut presses the button with a short animation and the click follows from the event
  // loop, so the check has to wait for the message.
  QTRY_COMPARE(messages_.shown.size(), 2u);
  QCOMPARE(Text("impedEdit"), QStringLiteral("50.0"));
}

void WindowTest::twoBadFieldsGiveTwoMessagesAndTheFocusGoesToTheFirst() {
  Open();
  Type("heightEditM", QStringLiteral("abc"));
  // A second bad text that has not been read yet, as one restored from the
  // settings file would be.
  Edit("freqEdit")->setText(QStringLiteral("1e400"));
  Tab();  // leaves the height field: every field is read

  // The messages come in the order in which the fields are read, and the focus goes to the first
  // field that failed, not the last.
  QCOMPARE(messages_.Texts(), (std::vector<std::string>{"Height parameter syntax error",
                                                        "Frequency parameter to large"}));
  QCOMPARE(QApplication::focusWidget(), Edit("heightEditM"));
  QCOMPARE(Edit("heightEditM")->selectedText(), QStringLiteral("abc"));
}

void WindowTest::clickOutOfABadFieldIsLost() {
  Open();
  Type("widthEditM", QStringLiteral("abc"));
  // Leaving the width field rejects its text and takes the focus back, so the height field never
  // keeps the focus that the click gave it.
  QTest::mouseClick(Edit("heightEditM"), Qt::LeftButton);
  QCOMPARE(messages_.Texts(), (std::vector<std::string>{"Width parameter syntax error"}));
  QCOMPARE(QApplication::focusWidget(), Edit("widthEditM"));

  // The next click is acted on again.
  Type("widthEditM", QStringLiteral("120"));
  QTest::mouseClick(Edit("heightEditM"), Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), Edit("heightEditM"));
  QCOMPARE(messages_.shown.size(), 1u);
}

void WindowTest::messageBoxTakingTheFocusStartsNoSecondRead() {
  ClosingMessageBoxes boxes;
  Open(boxes);
  Type("widthEditM", QStringLiteral("abc"));
  // Leaves a second bad field, an empty one, without moving the focus. Two boxes then follow each
  // other within a single read.
  Edit("heightEditM")->setText(QStringLiteral(""));
  // Returns only after both boxes have been closed, since each one blocks the read until its
  // button is pressed.
  Tab();

  QCOMPARE(boxes.texts, (std::vector<std::string>{"Width parameter syntax error",
                                                  "Height parameter syntax error"}));
  QVERIFY(boxes.allModalErrors);
  // The window's own focusWidget() is asked here because it holds even while the window is
  // inactive, when the application's focus widget may be null.
  QCOMPARE(window_->focusWidget(), Edit("widthEditM"));
  // The window gets the focus back from the closed box, as a window manager
  // gives it, and the focus lands in the first bad field: nothing more is
  // read.
  QVERIFY(testing::Activate(*window_));
  QCOMPARE(QApplication::focusWidget(), Edit("widthEditM"));
  QCOMPARE(Edit("widthEditM")->selectedText(), QStringLiteral("abc"));
  // Longer than the 50 ms after which a box is first pressed, so the box of an unwanted second
  // read would have been recorded by now.
  QTest::qWait(100);
  QCOMPARE(boxes.texts.size(), 2u);
  // The sink is a local variable, while the window would live until cleanup(). The window has to
  // go first.
  window_.reset();
}

void WindowTest::rejectedElectricalLengthDoesNotStopSynthesize() {
  Open();
  const QString lengthBefore = Text("lengthEdit");
  Type("eLengthEdit", QStringLiteral("letters"));
  // Unlike a bad width, which holds back Analyze, a bad electrical length is reported and the
  // calculation still runs.
  QTest::keyClick(window_.get(), Qt::Key_S, Qt::AltModifier);  // Synthesize

  QTRY_COMPARE(messages_.Texts(),
               (std::vector<std::string>{"Electrical Length parameter syntax error"}));
  // The synthesis ran with the electrical length stored before (1 degree).
  QTRY_VERIFY(Text("lengthEdit") != lengthBefore);
  const KCalculator& calc = window_->form().calc();
  QVERIFY(std::abs(calc.length * calc.beta - 1.0) < 1e-9);
}

void WindowTest::engineRefusalShowsTheEngineMessage() {
  Open();
  Type("widthEditM", QStringLiteral("1"));  // W/H = 0.01
  Click("analyze");
  // The engine's refusal comes with a Cancel button, whereas the rejected width in
  // badWidthStopsAnalyzeAndLeavesTheResults comes with Ok.
  QCOMPARE(messages_.shown,
           (std::vector<ShownMessage>{{"Width is too small (W/H < .05)", MessageButton::Cancel}}));
  QCOMPARE(Text("impedEdit"), QStringLiteral("50"));  // the unchanged impedance
}

void WindowTest::derivedResultOverflowIsShownAsAnError() {
  Open();
  Units("lengthUnit")->setCurrentIndex(3);  // m
  // 1e306 m fits in a double, so the entry is accepted. Only the product overflows: at 10 GHz beta
  // is above 12000 deg/m, which takes the electrical length past 1e310.
  Type("lengthEdit", QStringLiteral("1e306"));
  Click("analyze");
  QCOMPARE(messages_.shown,
           (std::vector<ShownMessage>{
               {"The electrical length is not a finite number", MessageButton::Ok}}));
  // The old text stays, as the result that failed is not displayed.
  QCOMPARE(Text("eLengthEdit"), QStringLiteral("1.0"));

  // The window goes on: a sensible length analyses again.
  Type("lengthEdit", QStringLiteral("0.001"));
  Click("analyze");
  QCOMPARE(messages_.shown.size(), 1u);
  QVERIFY(Text("eLengthEdit") != QStringLiteral("1.0"));
}

void WindowTest::unitChangeRedisplaysWithoutReading() {
  Open();
  Type("widthEditM", QStringLiteral("250"));           // typed, the field not left
  // The key is sent straight to the unit box without moving the focus, so the typed 250 is never
  // read. The redisplay replaces it with the stored 100 um, shown as 0.1 mm.
  QTest::keyClick(Units("widthUnitM"), Qt::Key_Down);  // um -> mm
  QCOMPARE(Text("widthEditM"), QStringLiteral("0.1"));
  QCOMPARE(Text("freqEdit"), QStringLiteral("10"));
  QCOMPARE(window_->form().calc().Dims(LineType::Microstrip).W, 100e-6);
  QVERIFY(messages_.shown.empty());
}

void WindowTest::groundedCpwAndSlotLineHideTheLossControls() {
  Open();
  const char* lossControls[] = {"condLabel",   "condEdit",  "condUnit", "lossTanLabel",
                                "lossTanEdit", "lossLabel", "lossEdit", "lossUnit"};
  for (const int page : {3, 4}) {
    OpenPage(page);
    for (const char* name : lossControls) {
      QVERIFY2(!window_->findChild<QWidget*>(name)->isVisible(), name);
    }
  }
  // Going back to a page with losses proves that the controls are shown again and not just hidden
  // once.
  OpenPage(1);
  for (const char* name : lossControls) {
    QVERIFY2(window_->findChild<QWidget*>(name)->isVisible(), name);
  }
}

void WindowTest::helpKeyAsksForTheContextOfTheFocusedControl() {
  Open();
  const std::pair<const char*, int> cases[] = {
      {"erEdit", 1}, {"lossTanEdit", 1}, {"condEdit", 2}, {"freqEdit", 3}, {"widthEditM", 3}};
  for (const auto& [name, context] : cases) {
    // The help context follows the focus, so the field is clicked before F1 is pressed. Fields
    // without a topic of their own, such as freqEdit and widthEditM, ask for context 3.
    QTest::mouseClick(Edit(name), Qt::LeftButton);
    QTest::keyClick(Edit(name), Qt::Key_F1);
    QCOMPARE(help_.requests.back(), (HelpRequest{"PRAVELT.HLP", context}));
  }
  Click("HelpButton");
  QCOMPARE(help_.requests.back(), (HelpRequest{"PRAVELT.HLP", 3}));
  // Five key presses and one button click must give exactly six requests; a key handled twice
  // would show up here.
  QCOMPARE(help_.requests.size(), std::size(cases) + 1);
}

void WindowTest::helpPagesOpenAtTheTopicOfTheContext() {
  // The real help service is used here in place of the recorder, and no calculator window is
  // opened.
  HtmlHelpService help;
  const std::pair<int, const char*> topics[] = {
      {1, "dielectric.html"}, {2, "conductivity.html"}, {3, "using.html"}};
  for (const auto& [context, page] : topics) {
    help.ShowHelp("PRAVELT.HLP", context);
    QCOMPARE(help.window()->CurrentPage(), QString::fromLatin1(page));
  }
  // Fetched once and used after further ShowHelp() calls, so the service has to keep the same
  // window for all topics.
  auto* browser = help.window()->findChild<QTextBrowser*>("helpBrowser");
  help.ShowHelp("PRAVELT.HLP", 1);
  QVERIFY(browser->toPlainText().contains(QStringLiteral("RO4350B")));
  help.ShowHelp("PRAVELT.HLP", 2);
  QVERIFY(browser->toPlainText().contains(QStringLiteral("5.8E7")));
  help.ShowHelp("PRAVELT.HLP", 3);
  QVERIFY(browser->toPlainText().contains(QStringLiteral("ZOLMER.INI")));
}

void WindowTest::closeAndReopenRestoresTheState() {
  Open();
  window_->move(200, 150);
  OpenPage(2);
  QTest::keyClick(Units("betaUnit"), Qt::Key_End);  // rad/inch
  Type("gapEditC", QStringLiteral("12.5"));
  // Leaves the gap field so that 12.5 um is read and stored. Without this, the unit change below
  // would redisplay the old gap.
  Tab();
  QTest::keyClick(Units("gapUnitC"), Qt::Key_Down);  // mm: the gap now reads 0.0125
  // The window is closed with the focus still in this field. The text is saved as typed and comes
  // back unchanged, with no message at either end.
  Type("impedEdit", QStringLiteral("not a number"));
  Reopen();

  QCOMPARE(window_->findChild<QTabWidget*>("tLineNoteBook")->currentIndex(), 2);
  QCOMPARE(window_->pos(), QPoint(200, 150));
  QCOMPARE(Text("gapEditC"), QStringLiteral("0.0125"));
  QCOMPARE(Text("impedEdit"), QStringLiteral("not a number"));
  QCOMPARE(Units("gapUnitC")->currentText(), QStringLiteral("mm"));
  QCOMPARE(Units("betaUnit")->currentText(), QStringLiteral("rad/inch"));
  // The restored text and unit were read again at start: 0.0125 mm is 12.5e-6 m.
  QCOMPARE(window_->form().calc().Dims(LineType::Cpw).G, 12.5e-6);
  QVERIFY(messages_.shown.empty());
}

void WindowTest::damagedSettingsFileDoesNotStopTheStart() {
  // Opening a file for writing does not create its directory, which may not exist before the first
  // save.
  QDir().mkpath(QFileInfo(SettingsPath()).absolutePath());
  QFile file(SettingsPath());
  QVERIFY(file.open(QIODevice::WriteOnly));
  // The damage is of several kinds: stray bytes before the first section, a page that is not a
  // number, a unit index past the end of the list, a unit that is not a number, a width that is
  // not a number and a position with only three numbers.
  file.write(
      "\x01\x02garbage\xff\xfe\n[TabPos]\nTab=abc\n[UnitFields]\nFreq=9\nWidthM=x\n"
      "[EditFields]\nWidthM=letters\n[Positions]\nForm1=0 1 2\n");
  // Closing writes out the buffered data, so the window finds the whole text when it opens the
  // file.
  file.close();

  Open();
  QCOMPARE(window_->findChild<QTabWidget*>("tLineNoteBook")->currentIndex(), 0);
  // An index outside the list leaves the box with nothing selected, which Qt reports as -1, while
  // the unit that is not a number falls back to um below.
  QCOMPARE(Units("freqUnit")->currentIndex(), -1);
  QCOMPARE(Units("widthUnitM")->currentText(), QStringLiteral("um"));
  QCOMPARE(Text("widthEditM"), QStringLiteral("letters"));
  // The unselected frequency unit is reported by the reads at start.
  QCOMPARE(messages_.Texts(), (std::vector<std::string>{"Invalid Frequency Unit"}));
}

// Creating the window restores the page before it reads the fields: on a
// restored Grounded CPW page the conductivity and loss tangent are hidden and
// stay 0 in the calculator, while their texts are kept as restored.
void WindowTest::restoredGroundedCpwPageHidesTheLossFieldsBeforeTheyAreRead() {
  Settings settings = Settings::Defaults();
  settings.tabIndex = static_cast<int>(LineType::GroundedCpw);
  // The function returns an optional error, so no value means that the file was written.
  QVERIFY(!WriteSettingsFile(SettingsPath(), settings, kMainWindowKey).has_value());
  Open();

  QCOMPARE(window_->findChild<QTabWidget*>("tLineNoteBook")->currentIndex(), 3);
  QVERIFY(!Edit("condEdit")->isVisible());
  QVERIFY(!Edit("lossTanEdit")->isVisible());
  const KCalculator& calc = window_->form().calc();
  // The zeros show the order: had the fields been read before the page was restored, these would
  // be 4.1e7 and 0.0005 from the default texts.
  QCOMPARE(calc.cond, 0.0);
  QCOMPARE(calc.lossTan, 0.0);
  QCOMPARE(calc.er, 12.9);
  QCOMPARE(calc.Dims(LineType::GroundedCpw).G, 10e-6);
  QCOMPARE(Text("condEdit"), QStringLiteral("4.1E7"));
  QVERIFY(messages_.shown.empty());
}

void WindowTest::positionOffEveryScreenIsBroughtBackOnScreen() {
  Settings settings = Settings::Defaults();
  settings.placement = WindowPlacement{5000, 5000, 460, 515, kWindowNormal};
  QVERIFY(!WriteSettingsFile(SettingsPath(), settings, kMainWindowKey).has_value());
  Open();
  // frameGeometry() includes the title bar and borders, and availableGeometry() leaves out areas
  // such as a task bar, so the whole window must be within reach.
  QVERIFY(window_->screen()->availableGeometry().contains(window_->frameGeometry()));
}

void WindowTest::escapedExceptionIsShownAndTheProgramGoesOn() {
  FailingObject failing;
  QEvent event(QEvent::User);
  // sendEvent() delivers at once, so the event can live on the stack. The exception must be caught
  // on the way back, or the check below would not be reached. No window is open, so the message
  // can only arrive through the recorder passed in init().
  QCoreApplication::sendEvent(&failing, &event);
  QCOMPARE(messages_.shown, (std::vector<ShownMessage>{{"Handler failed", MessageButton::Ok}}));
}

}  // namespace zolmer

int main(int argc, char** argv) {
  return zolmer::testing::RunWindowTests<zolmer::WindowTest>(argc, argv);
}

#include "window_test.moc"
