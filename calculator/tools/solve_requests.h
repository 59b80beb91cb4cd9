#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace linecalc {

// What the window thread and the worker of one solve share: the flag that
// tells the solver to stop, and the fraction done that the solver reports.
// Both outlive whichever side lets go last.
struct SolveTicket {
  std::uint64_t id = 0;
  std::shared_ptr<std::atomic<bool>> cancel;
  std::shared_ptr<std::atomic<double>> progress;
};

// The solves a window has started. A new request cancels every older one
// still running, and only the newest one's result is shown; an older result
// that arrives late is dropped. Used from the window thread only.
class SolveRequests {
 public:
  SolveTicket Start();
  // Forgets a finished request; returns whether its result is to be shown,
  // that is, whether it is the newest request and was not cancelled.
  bool Finish(std::uint64_t id);
  // Tells every running solve to stop; none of their results will be shown.
  void CancelAll();
  bool Busy() const { return !running_.empty(); }
  // The fraction done of the newest running request, 0 when none runs.
  double Progress() const;

 private:
  std::uint64_t newest_ = 0;
  bool newestCancelled_ = false;
  std::vector<SolveTicket> running_;
};

}  // namespace linecalc
