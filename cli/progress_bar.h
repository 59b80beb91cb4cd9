#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace pravelt_cli {

// A progress bar on standard error for sweeps, batches and field solves. It
// appears only when enabled (standard error is a terminal) and the work has
// run for more than a second, is redrawn a few times a second and is wiped
// at the end.
// Whether standard error is a terminal, where a progress bar may be drawn.
bool StandardErrorIsTerminal();

class ProgressBar {
 public:
  // Counts `total` items; a total of 0 makes a bar driven by SetFraction
  // that shows no count.
  ProgressBar(std::size_t total, bool enabled, std::FILE* stream = stderr);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // One more item done. Cheap: the clock is read every few hundred items.
  void Advance() {
    if (enabled_ && (++done_ & kClockMask) == 0) Tick();
  }

  // The share of the work done, 0 to 1, for work that is not counted in
  // items. Reads the clock on every call: for callers that report a few
  // hundred times a second at most.
  void SetFraction(double fraction);

 private:
  static constexpr std::size_t kClockMask = 255;
  void Tick();
  std::string Text(std::size_t done) const;

  std::size_t total_;
  std::size_t done_ = 0;
  double fraction_ = 0;
  bool enabled_;
  bool shown_ = false;
  std::FILE* stream_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDrawn_;
};

// The text of the bar: "[#####-----]  50%  500/1000".
std::string ProgressText(std::size_t done, std::size_t total);

// The text of a bar without a count: "[#####-----]  50%".
std::string ProgressText(double fraction);

}  // namespace pravelt_cli
