#include "window/help_window.h"

#include "window/help_keys.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "window/help_browser.h"

namespace zolmer {
namespace {

QUrl PageOfContext(int context) {
  switch (context) {
    case kDielectricHelpContext: return QUrl(QStringLiteral("qrc:/help/dielectric.html"));
    case kConductivityHelpContext: return QUrl(QStringLiteral("qrc:/help/conductivity.html"));
    case kPlotHelpContext: return QUrl(QStringLiteral("qrc:/help/plot.html"));
    case kFieldCheckHelpContext: return QUrl(QStringLiteral("qrc:/help/field-check.html"));
    case kDiffPairHelpContext: return QUrl(QStringLiteral("qrc:/help/differential-pair.html"));
    case kStackupHelpContext: return QUrl(QStringLiteral("qrc:/help/stackup.html"));
    default: return QUrl(QStringLiteral("qrc:/help/using.html"));
  }
}

constexpr int kHelpWidth = 640;
constexpr int kHelpHeight = 560;

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("helpWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  // Help left open does not keep the program running after the main window
  // has been closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  browser_ = new HelpBrowser(this);
  browser_->setObjectName(QStringLiteral("helpBrowser"));
  browser_->setOpenExternalLinks(true);

  auto* back = new QPushButton(tr("&Back"), this);
  auto* contents = new QPushButton(tr("&Contents"), this);
  auto* close = new QPushButton(tr("C&lose"), this);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(contents, &QPushButton::clicked, this, [this] { ShowContext(kGeneralHelpContext); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  CloseOnEscape(*this);
  connect(browser_, &QTextBrowser::sourceChanged, this,
          [this] { setWindowTitle(browser_->documentTitle()); });
  back->setEnabled(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back);
  buttons->addWidget(contents);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  resize(kHelpWidth, kHelpHeight);
}

void HelpWindow::ShowContext(int context) { browser_->setSource(PageOfContext(context)); }

QString HelpWindow::CurrentPage() const { return browser_->source().fileName(); }

HtmlHelpService::~HtmlHelpService() { delete window_.data(); }

void HtmlHelpService::ShowHelp(std::string_view /*helpFile*/, int context) {
  // The program has one help file; its pages are part of the program.
  if (!window_) window_ = new HelpWindow;
  window_->ShowContext(context);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace zolmer
