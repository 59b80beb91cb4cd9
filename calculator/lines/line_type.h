#pragma once

#include <cstdint>

namespace linecalc {

// The line types in the order of the notebook pages.
enum class LineType : std::uint8_t {
  Microstrip = 0,
  Stripline = 1,
  Cpw = 2,          // coplanar waveguide
  GroundedCpw = 3,  // coplanar waveguide over a ground plane
  SlotLine = 4,
};

inline constexpr int kLineTypeCount = 5;

// The line type of a notebook page: pages 1 to 4 give their own type, any
// other index gives Microstrip.
constexpr LineType LineTypeOfPage(int page) {
  return page >= 1 && page < kLineTypeCount ? static_cast<LineType>(page) : LineType::Microstrip;
}

constexpr int PageOf(LineType type) { return static_cast<int>(type); }

}  // namespace linecalc
