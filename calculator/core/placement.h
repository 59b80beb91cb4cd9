#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace linecalc {

// Window states as stored in the placement text.
inline constexpr int kWindowNormal = 0;
inline constexpr int kWindowMinimised = 1;
inline constexpr int kWindowMaximised = 2;

// Where the main window was: its top and left edges and its size in pixels,
// and its state.
struct WindowPlacement {
  int top = 0;
  int left = 0;
  int height = 0;
  int width = 0;
  int state = kWindowNormal;

  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// "2" for a maximised window, otherwise "state top left height width", for
// example "0 120 300 460 515".
std::string FormatPlacement(const WindowPlacement& placement);

// Reads a placement text: the state is the first character; unless it is 2,
// top, left, height and width follow, each after one space. Fields that the
// text leaves out are 0. Gives nothing when the text is not of this form
// (an empty text, a state that is not a digit, a field that is not a whole
// number), so that a damaged entry puts no window anywhere.
std::optional<WindowPlacement> ParsePlacement(std::string_view text);

}  // namespace linecalc
