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

PixelRect KeptOnScreen(const PixelRect& frame, std::span<const PixelRect> screens, FrameFit fit) {
  if (screens.empty()) return frame;
  const auto home = std::max_element(screens.begin(), screens.end(),
                                     [&frame](const PixelRect& a, const PixelRect& b) {
                                       return OverlapArea(frame, a) < OverlapArea(frame, b);
                                     });
  PixelRect kept = frame;
  if (fit == FrameFit::MoveAndShrink) {
    kept.width = std::min(kept.width, home->width);
    kept.height = std::min(kept.height, home->height);
  }
  kept.left = ClampedStart(kept.left, kept.width, home->left, home->width);
  kept.top = ClampedStart(kept.top, kept.height, home->top, home->height);
  return kept;
}

}  // namespace linecalc
