#include "window/main_frame.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>

#include "window/calculator_panel.h"
#include "window/main_menu.h"
#include "window/main_window_layout.h"

namespace zolmer {

TMainFrame::TMainFrame(MessageSink& messages, HelpService& help)
    : QMainWindow(nullptr, kMainWindowFlags), messages_(messages), help_(help), tools_(*this) {
  setObjectName(QStringLiteral("mainFrame"));
  // The width is the client area's from the start, so that a restored
  // position is checked against the window's real width.
  resize(kClientWidth, kClientHeight);
  calculator_ = new TCalc1(messages, help, this);
  setCentralWidget(calculator_);
  setWindowTitle(calculator_->windowTitle());
  setWindowIcon(calculator_->windowIcon());
  BuildMainMenu(*this);
  // Neither resizable nor maximisable: the size follows the client area and
  // the menu bar.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TMainFrame::~TMainFrame() {
  // The tool windows go first: they may still refer to the client area.
  tools_.DestroyAll();
}

void TMainFrame::closeEvent(QCloseEvent* event) {
  tools_.CloseAll();
  event->accept();
}

}  // namespace zolmer
