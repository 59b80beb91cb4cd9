#include "calculator/core/frame_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

namespace linecalc {

std::ostream& operator<<(std::ostream& out, const PixelRect& r) {
  return out << r.left << ',' << r.top << ' ' << r.width << 'x' << r.height;
}

namespace {

// Decorations as window managers draw them: none (offscreen, or a window
// manager that draws none), a thin border with a 20-pixel title bar, a thick
// one, and a title bar alone.
constexpr std::array kDecorations{FrameMargins{0, 0, 0, 0}, FrameMargins{1, 20, 1, 1},
                                  FrameMargins{4, 29, 4, 4}, FrameMargins{0, 24, 0, 0}};

// Saving a window's frame and restoring its client area inside the same
// decoration gives back the same frame, however often it is repeated: a
// window that is started and closed again and again stays where it was.
TEST(FrameGeometryTest, SaveAndRestoreIsIdempotentUnderEveryDecoration) {
  const PixelRect saved{300, 120, 462, 536};
  for (const FrameMargins& margins : kDecorations) {
    PixelRect frame = saved;
    for (int start = 0; start < 5; ++start) {
      frame = FrameAroundClient(ClientInFrame(frame, margins), margins);
    }
    EXPECT_EQ(frame, saved) << "margins " << margins.left << ' ' << margins.top;
  }
}

TEST(FrameGeometryTest, ClientAreaLiesInsideTheDecoration) {
  EXPECT_EQ(ClientInFrame({300, 120, 462, 536}, {1, 20, 1, 1}), (PixelRect{301, 140, 460, 515}));
  EXPECT_EQ(FrameAroundClient({301, 140, 460, 515}, {1, 20, 1, 1}),
            (PixelRect{300, 120, 462, 536}));
}

struct OnScreenCase {
  const char* what;
  PixelRect frame;
  PixelRect expected;
  FrameFit fit = FrameFit::Move;
};

class KeptOnScreenTest : public ::testing::TestWithParam<OnScreenCase> {};

// Two screens side by side, the right one lower and with a panel at its top.
const std::vector<PixelRect> kScreens{{0, 0, 1280, 1024}, {1280, 30, 1920, 1050}};

TEST_P(KeptOnScreenTest, KeepsTheWholeFrameOnOneScreen) {
  EXPECT_EQ(KeptOnScreen(GetParam().frame, kScreens, GetParam().fit), GetParam().expected)
      << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptOnScreenTest,
    ::testing::Values(
        OnScreenCase{"on the first screen", {300, 120, 462, 536}, {300, 120, 462, 536}},
        OnScreenCase{"mostly on the first screen", {1000, 120, 462, 536}, {818, 120, 462, 536}},
        OnScreenCase{"partly off the bottom, as after a change of scale",
                     {300, 700, 462, 536},
                     {300, 488, 462, 536}},
        OnScreenCase{"across both screens, mostly on the second",
                     {1100, 300, 462, 536},
                     {1280, 300, 462, 536}},
        OnScreenCase{"on the second screen", {2000, 500, 462, 536}, {2000, 500, 462, 536}},
        OnScreenCase{"title bar above the top", {300, -30, 462, 536}, {300, 0, 462, 536}},
        OnScreenCase{"title bar under the second screen's panel",
                     {1500, 10, 462, 536},
                     {1500, 30, 462, 536}},
        OnScreenCase{"crept up by many starts", {290, -1880, 462, 536}, {290, 0, 462, 536}},
        OnScreenCase{"on a screen that has gone", {4000, 300, 462, 536}, {818, 300, 462, 536}},
        OnScreenCase{"far off every screen", {-5000, -5000, 462, 536}, {0, 0, 462, 536}},
        OnScreenCase{"below the bottom", {100, 1100, 462, 536}, {100, 488, 462, 536}},
        OnScreenCase{"taller than the screen: its top stays on it",
                     {100, -200, 462, 1400},
                     {100, 0, 462, 1400}},
        OnScreenCase{"taller than the screen, resizable: shrunk to it",
                     {100, -200, 462, 1400},
                     {100, 0, 462, 1024},
                     FrameFit::MoveAndShrink},
        OnScreenCase{"wider and taller than the second screen, resizable",
                     {1300, 100, 2500, 1400},
                     {1280, 30, 1920, 1050},
                     FrameFit::MoveAndShrink}));

TEST(FrameGeometryTest, WithoutScreensNothingMoves) {
  EXPECT_EQ(KeptOnScreen({-5000, 0, 10, 10}, {}, FrameFit::MoveAndShrink),
            (PixelRect{-5000, 0, 10, 10}));
}

}  // namespace
}  // namespace linecalc
