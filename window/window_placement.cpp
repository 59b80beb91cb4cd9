#include "window/window_placement.h"

#include <vector>

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "calculator/core/frame_geometry.h"

namespace zolmer {
namespace {

using linecalc::FrameMargins;
using linecalc::PixelRect;

// How long after a restored window is shown its placement is kept against
// the window manager's first moves: long enough for it to decorate the
// window, short enough not to undo a move by the user.
constexpr int kSettleMilliseconds = 2000;
// How often the placement is checked meanwhile: the window manager reports
// its decoration without moving the window.
constexpr int kSettleCheckMilliseconds = 50;

PixelRect ToPixelRect(const QRect& rect) {
  return {rect.left(), rect.top(), rect.width(), rect.height()};
}

// The decoration as the window manager reports it now (none before the
// window is shown).
FrameMargins MarginsOf(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (handle == nullptr || !window.isVisible()) return {};
  const QMargins margins = handle->frameMargins();
  return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

std::vector<PixelRect> AvailableScreens() {
  std::vector<PixelRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    screens.push_back(ToPixelRect(screen->availableGeometry()));
  }
  return screens;
}

bool IsMaximised(const QWidget& window) {
  return (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

// How many checks in a row an X11 window must be found in place before its
// placement is taken as done: the window manager decorates and moves the
// window some time after it is shown, and reports where it put it later
// still. Other platforms place a window at once (or not at all).
constexpr int kChecksInPlaceOnX11 = 6;

int ChecksInPlaceNeeded() {
  return QGuiApplication::platformName() == QStringLiteral("xcb") ? kChecksInPlaceOnX11 : 1;
}

// Puts a window's frame at `saved`, its client area inside the decoration
// as it is known now. Returns whether the window is where it should be.
bool PlaceFrame(QWidget& window, PixelRect saved, RestoredSize size) {
  const FrameMargins margins = MarginsOf(window);
  if (size == RestoredSize::Kept) {
    // The window's own size, not the saved one, is what has to fit.
    const PixelRect own =
        linecalc::FrameAroundClient({0, 0, window.width(), window.height()}, margins);
    saved.width = own.width;
    saved.height = own.height;
  }
  const PixelRect frame = linecalc::KeptOnScreen(
      saved, AvailableScreens(),
      size == RestoredSize::Saved ? linecalc::FrameFit::MoveAndShrink : linecalc::FrameFit::Move);
  const PixelRect client = linecalc::ClientInFrame(frame, margins);
  const QRect wanted(client.left, client.top, client.width, client.height);
  if (window.geometry() == wanted) return true;
  window.setGeometry(wanted);
  return false;
}

const QString kSettlerName = QStringLiteral("placementSettler");

// Applies a placement again at each move or resize of its window, and at
// short intervals, until the window is shown and decorated where it belongs
// or the settling time after it is shown has passed.
class PlacementSettler : public QObject {
 public:
  PlacementSettler(QWidget& window, const PixelRect& saved, RestoredSize size)
      : QObject(&window), window_(window), saved_(saved), size_(size) {
    setObjectName(kSettlerName);
    connect(&checks_, &QTimer::timeout, this, [this] { Settle(); });
    window.installEventFilter(this);
    if (window.isVisible()) StartClock();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    switch (event->type()) {
      case QEvent::Show: StartClock(); [[fallthrough]];
      case QEvent::Move:
      case QEvent::Resize: Settle(); break;
      default: break;
    }
    return false;
  }

 private:
  // Places the window; once it is shown and has stayed in place, the
  // placement is done and later moves are the user's.
  void Settle() {
    if (IsMaximised(window_)) return;
    const bool inPlace = PlaceFrame(window_, saved_, size_);
    checksInPlace_ = inPlace && window_.isVisible() ? checksInPlace_ + 1 : 0;
    if (checksInPlace_ >= ChecksInPlaceNeeded()) {
      window_.removeEventFilter(this);
      checks_.stop();
      deleteLater();
    }
  }

  void StartClock() {
    if (checks_.isActive()) return;
    checks_.start(kSettleCheckMilliseconds);
    QTimer::singleShot(kSettleMilliseconds, this, [this] { deleteLater(); });
  }

  QTimer checks_;
  int checksInPlace_ = 0;

  QWidget& window_;
  PixelRect saved_;
  RestoredSize size_;
};

void ReplaceSettler(QWidget& window, const PixelRect& saved, RestoredSize size) {
  for (QObject* old : window.findChildren<QObject*>(kSettlerName, Qt::FindDirectChildrenOnly)) {
    delete old;
  }
  new PlacementSettler(window, saved, size);
}

}  // namespace

WindowPlacement PlacementOf(const QWidget& window) {
  WindowPlacement placement;
  if (window.isMinimized()) {
    placement.state = kWindowMinimised;
  } else if (window.isMaximized()) {
    placement.state = kWindowMaximised;
  }
  const QRect frame = window.frameGeometry();
  placement.top = frame.top();
  placement.left = frame.left();
  placement.height = frame.height();
  placement.width = frame.width();
  return placement;
}

void ApplyPlacement(QWidget& window, const WindowPlacement& placement, RestoredSize size) {
  switch (placement.state) {
    case kWindowMinimised: window.setWindowState(Qt::WindowMinimized); break;
    case kWindowMaximised: window.setWindowState(Qt::WindowMaximized); return;
    default: window.setWindowState(Qt::WindowNoState); break;
  }
  const PixelRect saved{placement.left, placement.top, placement.width, placement.height};
  PlaceFrame(window, saved, size);
  ReplaceSettler(window, saved, size);
}

bool PlacementSettling(const QWidget& window) {
  return !window.findChildren<QObject*>(kSettlerName, Qt::FindDirectChildrenOnly).isEmpty();
}

}  // namespace zolmer
