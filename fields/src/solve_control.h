#pragma once

#include <algorithm>

#include "fields/solver.h"

// The caller's cancel flag and progress callback, as the stages see them.
namespace fields::detail {

class SolveControl {
 public:
  explicit SolveControl(const SolveOptions& options) : options_(options) {}

  // Throws SolveCancelled once the caller's flag is set.
  void Poll() const {
    if (options_.cancel && options_.cancel->load(std::memory_order_relaxed))
      throw SolveCancelled("The field solve was cancelled");
  }

  // Reports the fraction done and polls the cancel flag.
  void Report(double fraction) const {
    Poll();
    if (options_.progress) options_.progress(std::min(fraction, 1.0));
  }

 private:
  const SolveOptions& options_;
};

}  // namespace fields::detail
