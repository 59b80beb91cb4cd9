#include "deferred_checks.h"

#include <cerrno>
#include <cstring>

#include "exceptions.h"

namespace pravelt {
namespace {

// One pointer per thread, in the static TLS block so that reading it is a
// single load (the run itself lives on the export's stack).
thread_local DeferredChecks* activeRun __attribute__((tls_model("initial-exec"))) = nullptr;

}  // namespace

DeferredChecks::DeferredChecks() noexcept : previous_(activeRun), savedErrno_(errno) {
  activeRun = this;
}

DeferredChecks::~DeferredChecks() { activeRun = previous_; }

void DeferredChecks::noteOutputWrite(double* target) {
  for (std::size_t i = 0; i < outputCount_; ++i) {
    if (outputs_[i].target == target) return;
  }
  if (outputCount_ == kMaxOutputs) throw KRangeException();
  outputs_[outputCount_++] = {target, *target};
}

void DeferredChecks::noteMessageChange() noexcept {
  if (messageSaved_) return;
  std::memcpy(message_.data(), lastModelErrorText(), message_.size());
  messageSaved_ = true;
}

void DeferredChecks::undo() noexcept {
  // Backwards, so that an output written through two aliasing pointers gets
  // its first value back.
  while (outputCount_ > 0) {
    const SavedOutput& saved = outputs_[--outputCount_];
    *saved.target = saved.value;
  }
  if (messageSaved_) {
    DeferredChecks* const self = activeRun;
    activeRun = nullptr;  // the restoring write itself is not remembered
    setLastModelError(message_.data());
    activeRun = self;
    messageSaved_ = false;
  }
  errno = savedErrno_;
}

DeferredChecks* activeDeferredChecks() noexcept { return activeRun; }

}  // namespace pravelt
