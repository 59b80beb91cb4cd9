/*
 * Draws a one-line text bar over itself on a C stream once the work has lasted a second, and
 * blanks it out on destruction. Advance and SetFraction record progress and lead to Tick, which
 * checks the clock and spaces redraws at least 200 ms apart. A total of zero shows the last
 * fraction, any other total the count of items done.
 */
#include "cli/progress_bar.h"

#include <unistd.h>

#include <algorithm>

namespace pravelt_cli {
namespace {

constexpr auto kDelayBeforeShown = std::chrono::seconds(1);
constexpr auto kRedrawInterval = std::chrono::milliseconds(200);
constexpr std::size_t kBarWidth = 30;

}  // namespace

bool StandardErrorIsTerminal() { return isatty(fileno(stderr)) == 1; }

std::string ProgressText(double fraction) {
  // Also keeps a NaN from reaching the integer conversions.
  const double shown = fraction >= 0.0 ? std::min(fraction, 1.0) : 0.0;
  // Truncation shows a cell or a percent only once it is fully reached: 0.5 gives 15 of 30 cells
  // and 50%, while 0.999 gives 29 cells and 99%.
  const auto filled = static_cast<std::size_t>(shown * kBarWidth);
  return "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "] " +
         std::to_string(static_cast<int>(shown * 100.0)) + "%";
}

std::string ProgressText(std::size_t done, std::size_t total) {
  const std::size_t shownDone = std::min(done, total);
  const double fraction =
      total == 0 ? 1.0 : static_cast<double>(shownDone) / static_cast<double>(total);
  return ProgressText(fraction) + "  " + std::to_string(shownDone) + "/" + std::to_string(total);
}

ProgressBar::ProgressBar(std::size_t total, bool enabled, std::FILE* stream)
    : total_(total),
      enabled_(enabled),
      stream_(stream),
      start_(std::chrono::steady_clock::now()),
      lastDrawn_(start_) {}

ProgressBar::~ProgressBar() {
  // Work that was disabled or too short drew nothing, so the stream is left untouched.
  if (!shown_) return;
  // Wipe the bar so that messages after it start on a clean line.
  const std::string widest = total_ == 0 ? ProgressText(1.0) : ProgressText(total_, total_);
  std::fprintf(stream_, "\r%*s\r", static_cast<int>(widest.size()), "");
  std::fflush(stream_);
}

void ProgressBar::Tick() {
  const auto now = std::chrono::steady_clock::now();
  // lastDrawn_ starts equal to start_, so the one-second delay alone decides when the first
  // drawing happens.
  if (now - start_ < kDelayBeforeShown || now - lastDrawn_ < kRedrawInterval) return;
  lastDrawn_ = now;
  shown_ = true;
  std::fprintf(stream_, "\r%s", Text(done_).c_str());
  std::fflush(stream_);
}

void ProgressBar::SetFraction(double fraction) {
  if (!enabled_) return;
  fraction_ = fraction;
  Tick();
}

std::string ProgressBar::Text(std::size_t done) const {
  return total_ == 0 ? ProgressText(fraction_) : ProgressText(done, total_);
}

}  // namespace pravelt_cli
