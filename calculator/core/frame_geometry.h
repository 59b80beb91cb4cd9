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

// How much of a frame's top edge must lie on one screen for its title bar to
// be grabbed with the mouse.
inline constexpr int kGrabbableTitleWidth = 48;
inline constexpr int kGrabbableTitleHeight = 16;

// `frame` unchanged when a grabbable part of its title bar (its top
// `titleHeight` pixels) lies on one of `screens` (their available areas);
// otherwise moved, not resized, onto the screen it overlaps most (the first
// when it overlaps none), as far inside as its size allows, top-left first.
PixelRect WithTitleBarOnScreen(const PixelRect& frame, std::span<const PixelRect> screens,
                               int titleHeight);

}  // namespace linecalc
