#include "cli/progress_bar.h"

#include <algorithm>

namespace pravelt_cli {
namespace {

constexpr auto kDelayBeforeShown = std::chrono::seconds(1);
constexpr auto kRedrawInterval = std::chrono::milliseconds(200);
constexpr std::size_t kBarWidth = 30;

}  // namespace

std::string ProgressText(std::size_t done, std::size_t total) {
  const std::size_t shownDone = std::min(done, total);
  const double fraction = total == 0 ? 1.0 : static_cast<double>(shownDone) / static_cast<double>(total);
  const auto filled = static_cast<std::size_t>(fraction * kBarWidth);
  return "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "] " +
         std::to_string(static_cast<int>(fraction * 100.0)) + "%  " + std::to_string(shownDone) +
         "/" + std::to_string(total);
}

ProgressBar::ProgressBar(std::size_t total, bool enabled, std::FILE* stream)
    : total_(total),
      enabled_(enabled),
      stream_(stream),
      start_(std::chrono::steady_clock::now()),
      lastDrawn_(start_) {}

ProgressBar::~ProgressBar() {
  if (!shown_) return;
  // Wipe the bar so that messages after it start on a clean line.
  std::fprintf(stream_, "\r%*s\r", static_cast<int>(ProgressText(total_, total_).size()), "");
  std::fflush(stream_);
}

void ProgressBar::Tick() {
  const auto now = std::chrono::steady_clock::now();
  if (now - start_ < kDelayBeforeShown || now - lastDrawn_ < kRedrawInterval) return;
  lastDrawn_ = now;
  shown_ = true;
  std::fprintf(stream_, "\r%s", ProgressText(done_, total_).c_str());
  std::fflush(stream_);
}

}  // namespace pravelt_cli
