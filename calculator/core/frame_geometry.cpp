#include "calculator/core/frame_geometry.h"

#include <algorithm>

namespace linecalc {
namespace {

int Overlap(int start1, int length1, int start2, int length2) {
  return std::max(0, std::min(start1 + length1, start2 + length2) - std::max(start1, start2));
}

long long OverlapArea(const PixelRect& a, const PixelRect& b) {
  return static_cast<long long>(Overlap(a.left, a.width, b.left, b.width)) *
         Overlap(a.top, a.height, b.top, b.height);
}

bool TitleBarGrabbable(const PixelRect& frame, const PixelRect& screen, int titleHeight) {
  const PixelRect titleBar{frame.left, frame.top, std::max(frame.width, kGrabbableTitleWidth),
                           std::max(titleHeight, kGrabbableTitleHeight)};
  return Overlap(titleBar.left, titleBar.width, screen.left, screen.width) >=
             kGrabbableTitleWidth &&
         Overlap(titleBar.top, titleBar.height, screen.top, screen.height) >= kGrabbableTitleHeight;
}

// The start of a span of `length` placed inside [screenStart, screenStart +
// screenLength) as near `start` as it can; the span's start stays on the
// screen when the span is longer than the screen.
int ClampedStart(int start, int length, int screenStart, int screenLength) {
  const int lastStart = screenStart + std::max(0, screenLength - length);
  return std::clamp(start, screenStart, lastStart);
}

}  // namespace

PixelRect ClientInFrame(const PixelRect& frame, const FrameMargins& margins) {
  return {frame.left + margins.left, frame.top + margins.top,
          frame.width - margins.left - margins.right, frame.height - margins.top - margins.bottom};
}

PixelRect FrameAroundClient(const PixelRect& client, const FrameMargins& margins) {
  return {client.left - margins.left, client.top - margins.top,
          client.width + margins.left + margins.right,
          client.height + margins.top + margins.bottom};
}

PixelRect WithTitleBarOnScreen(const PixelRect& frame, std::span<const PixelRect> screens,
                               int titleHeight) {
  if (screens.empty()) return frame;
  for (const PixelRect& screen : screens) {
    if (TitleBarGrabbable(frame, screen, titleHeight)) return frame;
  }
  const auto nearest = std::max_element(screens.begin(), screens.end(),
                                        [&frame](const PixelRect& a, const PixelRect& b) {
                                          return OverlapArea(frame, a) < OverlapArea(frame, b);
                                        });
  PixelRect moved = frame;
  moved.left = ClampedStart(frame.left, frame.width, nearest->left, nearest->width);
  moved.top = ClampedStart(frame.top, frame.height, nearest->top, nearest->height);
  return moved;
}

}  // namespace linecalc
