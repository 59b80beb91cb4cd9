#include "window/scrolling_content.h"

#include <QFrame>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zolmer {
namespace {

// A scroll area that asks for the whole of its content, so that the window
// opens showing all of it where the screen allows (a window opens no larger
// than two thirds of its screen).
class ContentScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    return widget()->sizeHint() + QSize(frame, frame);
  }
};

}  // namespace

QWidget& ScrollingContent(QWidget& window) {
  auto* scroll = new ContentScrollArea(&window);
  scroll->setObjectName(QStringLiteral("scrollingContent"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* content = new QWidget(scroll);
  scroll->setWidget(content);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  return *content;
}

void OpenShowingAllContent(QWidget& window) {
  const QSize room = window.screen()->availableSize() - kDecorationRoom;
  window.resize(window.sizeHint().boundedTo(room));
}

}  // namespace zolmer
