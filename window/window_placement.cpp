#include "window/window_placement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace zolmer {
namespace {

// How much of the title bar must lie on one screen for a restored position
// to be used: enough to grab it with the mouse.
constexpr int kMinVisibleWidth = 48;
constexpr int kMinVisibleHeight = 16;
constexpr int kTitleBarHeight = 24;

bool TitleBarOnSomeScreen(QPoint topLeft, int width) {
  const QRect titleBar(topLeft, QSize(std::max(width, kMinVisibleWidth), kTitleBarHeight));
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect visible = screen->availableGeometry().intersected(titleBar);
    if (visible.width() >= kMinVisibleWidth && visible.height() >= kMinVisibleHeight) return true;
  }
  return false;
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

void ApplyPlacement(QWidget& window, const WindowPlacement& placement) {
  switch (placement.state) {
    case kWindowMinimised: window.setWindowState(Qt::WindowMinimized); break;
    case kWindowMaximised: window.setWindowState(Qt::WindowMaximized); return;
    default: window.setWindowState(Qt::WindowNoState); break;
  }
  const QPoint topLeft(placement.left, placement.top);
  if (TitleBarOnSomeScreen(topLeft, window.frameGeometry().width())) window.move(topLeft);
}

}  // namespace zolmer
