#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>
#include <utility>
#include <vector>

#include "calculator/tools/solve_outcome.h"
#include "calculator/tools/solve_requests.h"
#include "window/calculator_names.h"

namespace zolmer {

// Runs a window's solves on Qt's thread pool. A new solve cancels the ones
// still running; only the newest one's outcome is handed back, on the window
// thread, and only while the window exists. The worker touches nothing but
// its own copy of the inputs and the ticket's shared flag and progress, so a
// window may go away at any moment; its destructor tells the running solves
// to stop and waits for them (the solver polls the flag often), so no
// worker outlives the window.
template <class Result>
class BackgroundSolves {
 public:
  using Outcome = SolveOutcome<Result>;
  using Work = std::function<Outcome(const SolveTicket&)>;
  using Done = std::function<void(Outcome)>;

  explicit BackgroundSolves(QObject& owner) : owner_(owner) {}
  BackgroundSolves(const BackgroundSolves&) = delete;
  BackgroundSolves& operator=(const BackgroundSolves&) = delete;
  ~BackgroundSolves() { StopAll(); }

  // Starts `work` on a worker thread; `done` runs with its outcome when it
  // is still the newest request and was not cancelled.
  void Start(Work work, Done done) {
    const SolveTicket ticket = requests_.Start();
    auto* watcher = new QFutureWatcher<Outcome>(&owner_);
    QObject::connect(watcher, &QFutureWatcherBase::finished, &owner_,
                     [this, watcher, id = ticket.id, done = std::move(done)] {
                       ForgetFinished();
                       const bool shown = requests_.Finish(id);
                       Outcome outcome = watcher->result();
                       watcher->deleteLater();
                       if (shown) done(std::move(outcome));
                     });
    QFuture<Outcome> future =
        QtConcurrent::run([work = std::move(work), ticket] { return work(ticket); });
    running_.push_back(future);
    watcher->setFuture(future);
  }

  // Tells every running solve to stop; none of their outcomes is handed back.
  void CancelAll() { requests_.CancelAll(); }

  // Cancels and waits until no worker runs.
  void StopAll() {
    requests_.CancelAll();
    for (QFuture<Outcome>& future : running_) future.waitForFinished();
    running_.clear();
  }

  bool Busy() const { return requests_.Busy(); }
  double Progress() const { return requests_.Progress(); }

 private:
  void ForgetFinished() {
    std::erase_if(running_, [](const QFuture<Outcome>& future) { return future.isFinished(); });
  }

  QObject& owner_;
  SolveRequests requests_;
  std::vector<QFuture<Outcome>> running_;
};

}  // namespace zolmer
