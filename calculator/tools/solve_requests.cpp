#include "calculator/tools/solve_requests.h"

#include <algorithm>

namespace linecalc {

SolveTicket SolveRequests::Start() {
  CancelAll();
  SolveTicket ticket{++newest_, std::make_shared<std::atomic<bool>>(false),
                     std::make_shared<std::atomic<double>>(0.0)};
  newestCancelled_ = false;
  running_.push_back(ticket);
  return ticket;
}

bool SolveRequests::Finish(std::uint64_t id) {
  std::erase_if(running_, [id](const SolveTicket& ticket) { return ticket.id == id; });
  return id == newest_ && !newestCancelled_;
}

void SolveRequests::CancelAll() {
  for (const SolveTicket& ticket : running_) ticket.cancel->store(true);
  newestCancelled_ = true;
}

double SolveRequests::Progress() const {
  const auto newest =
      std::find_if(running_.begin(), running_.end(),
                   [this](const SolveTicket& ticket) { return ticket.id == newest_; });
  return newest == running_.end() ? 0.0 : newest->progress->load();
}

}  // namespace linecalc
