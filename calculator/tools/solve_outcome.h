#pragma once

#include <exception>
#include <new>
#include <optional>
#include <string>

#include "fields/solver.h"

namespace linecalc {

inline constexpr char kOutOfMemoryText[] =
    "Not enough memory for this accuracy; choose a coarser one.";
inline constexpr char kUnexpectedSolveErrorText[] = "The field solver failed unexpectedly.";

// How a field solve ended: its result, or the text of its failure, or that
// it was cancelled. The window's workers and the command line read a failed
// solve from here, so both show the same texts.
template <class Result>
struct SolveOutcome {
  std::optional<Result> result;
  std::string error;
  bool cancelled = false;
};

// Runs `work` and turns each way it can end into an outcome; no exception
// leaves it. A solver or geometry error gives its own message.
template <class Result, class Work>
SolveOutcome<Result> RunGuarded(Work&& work) noexcept {
  SolveOutcome<Result> outcome;
  try {
    outcome.result.emplace(work());
  } catch (const fields::SolveCancelled&) {
    outcome.cancelled = true;
  } catch (const std::bad_alloc&) {
    outcome.error = kOutOfMemoryText;
  } catch (const std::exception& error) {
    outcome.error = error.what();
  } catch (...) {
    outcome.error = kUnexpectedSolveErrorText;
  }
  return outcome;
}

}  // namespace linecalc
