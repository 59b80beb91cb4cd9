#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace pravelt_cli {

// A progress bar on standard error for sweeps and batches. It appears only
// when enabled (standard error is a terminal) and the work has run for more
// than a second, is redrawn a few times a second and is wiped at the end.
class ProgressBar {
 public:
  ProgressBar(std::size_t total, bool enabled, std::FILE* stream = stderr);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // One more item done. Cheap: the clock is read every few hundred items.
  void Advance() {
    if (enabled_ && (++done_ & kClockMask) == 0) Tick();
  }

 private:
  static constexpr std::size_t kClockMask = 255;
  void Tick();

  std::size_t total_;
  std::size_t done_ = 0;
  bool enabled_;
  bool shown_ = false;
  std::FILE* stream_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDrawn_;
};

// The text of the bar: "[#####-----]  50%  500/1000".
std::string ProgressText(std::size_t done, std::size_t total);

}  // namespace pravelt_cli
