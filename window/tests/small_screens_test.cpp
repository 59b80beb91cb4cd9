// The main window and every tool window fit the small screens the program
// must serve: 1280x720 at scale 1 and 1280x1024 at scale 2 (640x512 logical
// pixels), with room for a window manager's decoration; and a chart shrunk
// with its window stays large enough to read.

#include <QAbstractAxis>
#include <QAction>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <array>
#include <memory>

#include "recorders.h"
#include "window/main_frame.h"
#include "window/quantity_chart.h"
#include "window_test_support.h"

namespace zolmer {

using testing::HelpRecorder;
using testing::MessageRecorder;

namespace {

// The logical sizes of the smallest screens: 1280x720 at scale 1, 1280x1024
// at scale 2.
constexpr std::array kSmallScreens{QSize(1280, 720), QSize(640, 512)};

// Room for a decoration: a border on each side and a title bar.
constexpr QSize kDecoration(8, 34);

// A common screen on which the Differential Pair window shows everything.
constexpr QSize kCommonScreen(1024, 768);

// The smallest chart that can still be read: axis labels, ticks and a curve.
constexpr QSize kReadableChart(240, 150);

// The axis titles and labels of `chart` that Qt Charts has cut short, as
// shown ("Loss (dB/..."); empty when every one is whole.
QString CutShort(const QChartView& chart) {
  QStringList texts;
  for (const QAbstractAxis* axis : chart.chart()->axes()) {
    if (axis->labelsTruncated()) texts << axis->titleText() + QStringLiteral(": labels");
  }
  for (const QGraphicsItem* item : chart.scene()->items()) {
    const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
    if (text == nullptr || !text->isVisible()) continue;
    const QString shown = text->toPlainText();
    if (shown.contains(QStringLiteral("...")) || shown.contains(QChar(0x2026))) texts << shown;
  }
  return texts.join(QStringLiteral(", "));
}

QSize SmallestSize(const QWidget& window) {
  if (window.minimumSize() == window.maximumSize()) return window.minimumSize();
  return window.minimumSizeHint().expandedTo(window.minimumSize());
}

}  // namespace

class SmallScreensTest : public QObject {
  Q_OBJECT

 public:
  MessageRecorder& Messages() { return messages_; }

 private slots:
  void init();
  void cleanup() { frame_.reset(); }
  void everyWindowFitsTheSmallScreens_data();
  void everyWindowFitsTheSmallScreens();
  void chartsStayReadableAtThePlotWindowsSmallestSize();
  void differentialPairShowsEverythingAt1024x768();
  void plotAxisTextIsWholeAtThePlotWindowsSizes();
  void chartAxisTextIsWholeAtItsSmallestSize_data();
  void chartAxisTextIsWholeAtItsSmallestSize();

 private:
  QWidget* Window(const QString& action);

  MessageRecorder messages_;
  HelpRecorder help_;
  std::unique_ptr<TMainFrame> frame_;
};

void SmallScreensTest::init() {
  testing::StartAsFirstStart(messages_, help_);
  frame_ = std::make_unique<TMainFrame>(messages_, help_);
  QVERIFY(testing::ShowActive(*frame_));
}

QWidget* SmallScreensTest::Window(const QString& action) {
  if (action.isEmpty()) return frame_.get();
  const auto before = QApplication::topLevelWidgets();
  frame_->findChild<QAction*>(action)->trigger();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window != frame_.get() && !before.contains(window)) return window;
  }
  return nullptr;
}

void SmallScreensTest::everyWindowFitsTheSmallScreens_data() {
  QTest::addColumn<QString>("action");
  QTest::newRow("main window") << QString();
  QTest::newRow("Plot") << QStringLiteral("plotAction");
  QTest::newRow("Field Check") << QStringLiteral("fieldCheckAction");
  QTest::newRow("Differential Pair") << QStringLiteral("diffPairAction");
}

void SmallScreensTest::everyWindowFitsTheSmallScreens() {
  QFETCH(QString, action);
  QWidget* window = Window(action);
  QVERIFY(window != nullptr);
  const QSize smallest = SmallestSize(*window) + kDecoration;
  for (const QSize screen : kSmallScreens) {
    QVERIFY2(smallest.width() <= screen.width() && smallest.height() <= screen.height(),
             qPrintable(QStringLiteral("%1x%2 with its decoration on a %3x%4 screen")
                            .arg(smallest.width())
                            .arg(smallest.height())
                            .arg(screen.width())
                            .arg(screen.height())));
  }
}

void SmallScreensTest::chartsStayReadableAtThePlotWindowsSmallestSize() {
  QWidget* plot = Window(QStringLiteral("plotAction"));
  QVERIFY(plot != nullptr);
  plot->resize(SmallestSize(*plot));
  QTest::qWait(50);
  const auto charts = plot->findChildren<QChartView*>();
  QVERIFY(!charts.isEmpty());
  for (const QChartView* chart : charts) {
    QVERIFY2(chart->width() >= kReadableChart.width() && chart->height() >= kReadableChart.height(),
             qPrintable(QStringLiteral("a chart %1x%2").arg(chart->width()).arg(chart->height())));
  }
}

// The charts' axis titles and labels are never cut short ("..."), neither at
// the size the Plot window opens at nor at its smallest, in any loss unit.
void SmallScreensTest::plotAxisTextIsWholeAtThePlotWindowsSizes() {
  QWidget* plot = Window(QStringLiteral("plotAction"));
  QVERIFY(plot != nullptr);
  auto* lossUnits = plot->findChild<QComboBox*>(QStringLiteral("plotLossUnit"));
  const auto elided = [plot] {
    QStringList texts;
    for (const QChartView* chart : plot->findChildren<QChartView*>()) texts << CutShort(*chart);
    texts.removeAll(QString());
    return texts.join(QStringLiteral(", "));
  };
  for (const QSize size : {plot->size(), SmallestSize(*plot)}) {
    plot->resize(size);
    for (int unit = 0; unit < lossUnits->count(); ++unit) {
      lossUnits->setCurrentIndex(unit);
      emit lossUnits->activated(unit);
      QTest::qWait(50);
      QVERIFY2(elided().isEmpty(), qPrintable(QStringLiteral("%1x%2, %3: %4")
                                                  .arg(size.width())
                                                  .arg(size.height())
                                                  .arg(lossUnits->currentText(), elided())));
    }
  }
}

void SmallScreensTest::chartAxisTextIsWholeAtItsSmallestSize_data() {
  QTest::addColumn<QString>("yTitle");
  for (const char* title : {"Z0 (Ohm)", "Eff. diel. const.", "Loss (dB/inch)", "Loss (dB/mil)"}) {
    QTest::newRow(title) << QString::fromLatin1(title);
  }
}

// A chart made as small as it goes still shows its whole y axis title,
// which Qt Charts would cut short along a short plot area, and whole
// labels however small their numbers.
void SmallScreensTest::chartAxisTextIsWholeAtItsSmallestSize() {
  QFETCH(QString, yTitle);
  QuantityChart chart(QStringLiteral("chart"), nullptr);
  chart.Show({1.0, 10.0, 20.0}, {1.5e-5, 2.5e-5, 3.25e-5}, QStringLiteral("Frequency (GHz)"),
             yTitle, false);
  chart.show();
  for (int settle = 0; settle < 3; ++settle) {
    chart.resize(chart.minimumSize());
    QTest::qWait(30);
  }
  const QString cut = CutShort(*chart.findChild<QChartView*>());
  QVERIFY2(cut.isEmpty(),
           qPrintable(QStringLiteral("%1x%2: %3").arg(chart.width()).arg(chart.height()).arg(cut)));
}

// Whatever the line, the Differential Pair window's content (entries,
// results and the cross-section) fits 1024x768 with a decoration, the window
// opens at that size where its screen has room, and at it nothing scrolls.
void SmallScreensTest::differentialPairShowsEverythingAt1024x768() {
  QWidget* pair = Window(QStringLiteral("diffPairAction"));
  QVERIFY(pair != nullptr);
  const QSize room = pair->screen()->availableSize() - kDecoration;
  QCOMPARE(pair->size(), pair->sizeHint().boundedTo(room));
  auto* kinds = pair->findChild<QComboBox*>(QStringLiteral("pairKindList"));
  auto* scroll = pair->findChild<QScrollArea*>(QStringLiteral("scrollingContent"));
  const QWidget* section = pair->findChild<QWidget*>(QStringLiteral("pairSectionView"));
  for (int kind = 0; kind < kinds->count(); ++kind) {
    kinds->setCurrentIndex(kind);
    const QSize content = pair->sizeHint();
    QVERIFY2(content.width() + kDecoration.width() <= kCommonScreen.width() &&
                 content.height() + kDecoration.height() <= kCommonScreen.height(),
             qPrintable(QStringLiteral("%1: %2x%3")
                            .arg(kinds->currentText())
                            .arg(content.width())
                            .arg(content.height())));
    pair->resize(content);
    QTest::qWait(20);
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QVERIFY(section->height() >= section->minimumHeight());
  }
}

}  // namespace zolmer

int main(int argc, char** argv) {
  return zolmer::testing::RunWindowTests<zolmer::SmallScreensTest>(argc, argv);
}

#include "small_screens_test.moc"
