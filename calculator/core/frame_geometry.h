#pragma once

#include <span>

namespace linecalc {

// A rectangle in screen pixels: its top-left corner and its size.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The widths of a window manager's decoration on each side of a window's
// client area (the title bar is usually the top one).
struct FrameMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The client area of a window whose frame (decoration included) is `frame`.
PixelRect ClientInFrame(const PixelRect& frame, const FrameMargins& margins);

// The frame around a client area `client`.
PixelRect FrameAroundClient(const PixelRect& client, const FrameMargins& margins);

// Whether a frame that does not fit its screen is made smaller (a window
// whose size the user chooses) or only moved (a window of fixed size).
enum class FrameFit { Move, MoveAndShrink };

// `frame` kept whole on one of `screens` (their available areas): the one
// it overlaps most (the first when it overlaps none). It is moved as little
// as brings it inside, or, when larger than the screen, shrunk to it
// (MoveAndShrink) or put at the screen's top-left corner (Move) so that its
// title bar stays reachable.
PixelRect KeptOnScreen(const PixelRect& frame, std::span<const PixelRect> screens, FrameFit fit);

}  // namespace linecalc
