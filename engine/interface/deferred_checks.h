#pragma once
// Deferred fault checks: one optimistic run of an analysis, verified once.
//
// Reading the floating-point status flags makes the processor wait for every
// arithmetic operation in flight, so testing them at each validity check and
// at each output costs more than much of the arithmetic. While a
// DeferredChecks is active on a thread, throwIfProcessorFault does nothing and
// storeOutput remembers what each output held before its first write. The
// export then tests the flags once: if none was raised, no check of the
// step-by-step path would have found one, so both paths take the same
// branches and write the same values and messages. If one was raised (or
// anything threw), undo() puts back the outputs and the last-error text, and
// the export runs again checking step by step.

#include <array>
#include <cstddef>

#include "last_model_error.h"

namespace pravelt {

class DeferredChecks {
 public:
  DeferredChecks() noexcept;
  ~DeferredChecks();
  DeferredChecks(const DeferredChecks&) = delete;
  DeferredChecks& operator=(const DeferredChecks&) = delete;

  // Remembers the value `target` holds before the run first writes it.
  // Throws when more outputs are written than can be remembered, which ends
  // the optimistic run before the write.
  void noteOutputWrite(double* target);
  // Remembers the last-error text before the run first replaces it.
  void noteMessageChange() noexcept;
  // Puts back every remembered output, the last-error text and errno.
  void undo() noexcept;

 private:
  struct SavedOutput {
    double* target;
    double value;
  };
  static constexpr std::size_t kMaxOutputs = 16;

  DeferredChecks* previous_;
  int savedErrno_;
  std::size_t outputCount_ = 0;
  std::array<SavedOutput, kMaxOutputs> outputs_;
  bool messageSaved_ = false;
  std::array<char, kLastModelErrorSize> message_;
};

// The run active on this thread, or nullptr when checks are immediate.
DeferredChecks* activeDeferredChecks() noexcept;

}  // namespace pravelt
