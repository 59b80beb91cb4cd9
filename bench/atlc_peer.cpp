/*
 * Writes a cross-section bitmap to a temporary directory, runs an external program on it through
 * the shell and picks the impedance out of the text it prints. Program finds the executable, and
 * its path goes to Run together with a bitmap begun by MakeBitmap and painted by the caller. Only
 * the command itself is timed.
 */
#include "atlc_peer.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace atlc_peer {
namespace {

void Put16(std::ostream& out, unsigned v) {
  out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::ostream& out, unsigned v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// An uncompressed 24-bit BMP; its rows run bottom to top, padded to four bytes.
void WriteBmp(const std::filesystem::path& path, const Bitmap& b) {
  // Rounds up to a multiple of four: a width of 351 needs 1053 bytes of pixels, so the row takes
  // 1056, three of them padding.
  const unsigned rowBytes = (3 * b.width + 3) / 4 * 4;
  const unsigned dataBytes = rowBytes * b.height;
  std::ofstream out(path, std::ios::binary);
  out.put('B').put('M');
  Put32(out, 54 + dataBytes);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, b.width);
  Put32(out, b.height);
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, dataBytes);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      const unsigned c = b.pixels[static_cast<std::size_t>(y) * b.width + x];
      // BMP stores blue first, which is the low byte of 0xRRGGBB.
      out.put(static_cast<char>(c & 0xFF))
          .put(static_cast<char>((c >> 8) & 0xFF))
          .put(static_cast<char>((c >> 16) & 0xFF));
    }
    for (unsigned pad = 3 * b.width; pad < rowBytes; ++pad) out.put(0);
  }
}

}  // namespace

Bitmap MakeBitmap(int width, int height, unsigned fill) {
  Bitmap b;
  b.width = width;
  b.height = height;
  b.pixels.assign(static_cast<std::size_t>(width) * height, fill);
  return b;
}

std::optional<std::string> Program() {
  for (const char* candidate : {"/usr/bin/atlc", "/usr/local/bin/atlc"})
    if (access(candidate, X_OK) == 0) return std::string(candidate);
  return std::nullopt;
}

Result Run(const std::string& program, const Bitmap& bitmap,
           const std::vector<std::string>& dielectrics) {
  // The process id keeps concurrent processes apart, but calls within one process share this
  // directory and must not overlap.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("field_benchmarks_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path image = dir / "section.bmp", output = dir / "atlc.txt";
  WriteBmp(image, bitmap);
  std::ostringstream command;
  command << program << " -s -S";
  for (const std::string& d : dielectrics) command << " -d " << d;
  // Standard error follows standard output into the file, so the exception below can quote the
  // program's own message.
  command << " " << image.string() << " > " << output.string() << " 2>&1";

  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.str().c_str());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::ifstream in(output);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Comes after the text is read and before the check, so a failed run is cleaned up too.
  std::filesystem::remove_all(dir);
  std::smatch match;
  // The match points into text, which must therefore outlive it.
  if (status != 0 || !std::regex_search(text, match, std::regex(R"(Zo=\s*([0-9.eE+-]+))")))
    throw std::runtime_error("atlc failed: " + text);
  return {std::stod(match[1].str()), seconds};
}

}  // namespace atlc_peer
