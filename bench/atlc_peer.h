#pragma once

#include <optional>
#include <string>
#include <vector>

// Runs atlc, the finite-difference peer, on a cross-section drawn as a
// 24-bit bitmap (its input format: pure red the signal conductor, pure
// green ground, white vacuum, other colours dielectrics named on the
// command line).
namespace atlc_peer {

inline constexpr unsigned kSignal = 0xFF0000, kGround = 0x00FF00, kVacuum = 0xFFFFFF;

struct Bitmap {
  int width = 0, height = 0;
  std::vector<unsigned> pixels;  // 0xRRGGBB, row 0 at the bottom
  unsigned& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Bitmap MakeBitmap(int width, int height, unsigned fill);

// atlc's installed program, or nothing.
std::optional<std::string> Program();

struct Result {
  double z0 = 0;
  double seconds = 0;
};

// Writes the bitmap, runs atlc on it (dielectric colours as "rrggbb=er")
// and reads the impedance it prints.
Result Run(const std::string& program, const Bitmap& bitmap,
           const std::vector<std::string>& dielectrics);

}  // namespace atlc_peer
