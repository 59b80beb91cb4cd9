#pragma once
// Brent's root finder over a bracketing interval, with an end test in front:
// when the residual has the same sign at both ends, an end is still accepted
// if the zero of the straight line through the residual there lies within
// 100 tol of it.

#include "k_synthesize.h"

namespace pravelt {

// Constants of the finder, exactly as tuned.
inline constexpr double kEndTestStepFraction = 0.01;   // of |x1| + |x2|
inline constexpr double kFlatSlopeRatio = 1e-40;       // |slope| vs |intercept|
inline constexpr double kEndAcceptanceInTols = 100.0;  // distance to the line's zero
inline constexpr double kRelativeTolerance = 1e-15;    // of |b|
inline constexpr int kMaxIterations = 100;

inline constexpr const char* kNoConvergenceMessage = "Synthesis failed to converge";

// The zero of problem's residual between x1 and x2 to within about tol.
// The last evaluate call is always made with the value returned, so outputs
// the problem writes while evaluating describe that value.
// Throws KRMBB_PException (KRMBB_NException) when the residual is positive
// (negative) at both ends and no end is accepted, xmsg "Synthesis failed to
// converge" after 100 iterations, and TEvalError for a fault in its own
// arithmetic; whatever evaluate throws passes through.
double findBracketedRoot(KSynthesize& problem, double x1, double x2, double tol);

// |magnitude| carrying the sign of signSource; a zero signSource gives the
// negative value.
double transferSign(double magnitude, double signSource);

}  // namespace pravelt
