#include "deferred_checks.h"

#include <cerrno>
#include <cstring>

#include "exceptions.h"

namespace pravelt {
namespace {

// One pointer per thread (the run itself lives on the export's stack). The
// default TLS model is kept: the library is loaded late by interpreters
// (Python, MATLAB), where the static TLS block may already be used up.
thread_local DeferredChecks* activeRun = nullptr;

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
