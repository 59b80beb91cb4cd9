#pragma once
// The path every synthesis export shares: hand out the last-error text, find
// the search interval, build the line type's problem, run the root finder and
// write the solved dimension; every failure becomes return code 1 with the
// message that tells the user what to change.

#include <cstdint>

#include "analysis_export.h"
#include "bracketed_root.h"
#include "exceptions.h"
#include "fault_guard.h"
#include "last_model_error.h"
#include "search_intervals.h"

namespace pravelt {

inline constexpr const char* kNumericalErrorMessage = "Numerical error";

// A line type's advice for the failures its interval can cause.
struct SynthesisAdvice {
  const char* targetAboveBothEnds;  // residual positive at both ends
  const char* targetBelowBothEnds;  // residual negative at both ends
  const char* emptyInterval;        // x2 < x1; nullptr when the line type does not test it
};

// `searchInterval()` gives the SearchInterval, `makeProblem()` the line type's
// problem object. The solved variable behind `solved` is written only on
// success. The synthesis code's own arithmetic runs under the fault guard.
template <class IntervalFunction, class ProblemFactory>
std::int16_t runSynthesisExport(const char** msg, const SynthesisAdvice& advice, double* solved,
                                IntervalFunction&& searchInterval,
                                ProblemFactory&& makeProblem) noexcept {
  *msg = lastModelErrorText();
  FloatingPointGuard guard;
  try {
    const SearchInterval interval = searchInterval();
    if (advice.emptyInterval != nullptr && TrappingDouble(interval.x2) < interval.x1) {
      setLastModelError(advice.emptyInterval);
      return kRejected;
    }
    auto problem = makeProblem();
    const double root = findBracketedRoot(problem, interval.x1, interval.x2, interval.tol);
    *solved = root;
    return kSuccess;
  } catch (const KRMBB_PException&) {
    setLastModelError(advice.targetAboveBothEnds);
  } catch (const KRMBB_NException&) {
    setLastModelError(advice.targetBelowBothEnds);
  } catch (const KRangeException&) {
    // The analysis export has stored its own message: the user sees it.
  } catch (const KMathException&) {
    setLastModelError(kNumericalErrorMessage);
  } catch (const xmsg& error) {
    setLastModelError(error.why().c_str());
  } catch (...) {
    // Nothing but the engine's exceptions is expected here; should the
    // run-time library throw (out of memory), it still must not cross
    // the library boundary.
    setLastModelError(kNumericalErrorMessage);
  }
  return kRejected;
}

}  // namespace pravelt
