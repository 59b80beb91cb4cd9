#include "bracketed_root.h"

#include <cmath>

#include "exceptions.h"
#include "trapping_double.h"

namespace pravelt {
namespace {

using T = TrappingDouble;

T evaluateAt(KSynthesize& problem, T x) { return problem.evaluate(x.value()); }

bool sameSign(T first, T second) { return (first > 0 && second > 0) || (first < 0 && second < 0); }

// Whether the straight line slope * x + intercept has its zero within the
// acceptance distance of `end`. A flat line has no usable zero.
bool lineZeroIsNear(T slope, T intercept, T end, T tol) {
  return abs(slope) > kFlatSlopeRatio * abs(intercept) &&
         abs(end + intercept / slope) < kEndAcceptanceInTols * tol;
}

// The residual has the same sign at both ends: the target lies above both
// end values (positive residual) or below them.
[[noreturn]] void throwSameSignAtBothEnds(T fa) {
  if (fa > 0) throw KRMBB_PException();
  throw KRMBB_NException();
}

// The residual has the same sign at both ends. Accepts an end whose fitted
// line crosses zero just beyond it (evaluating it once more, so the last
// evaluation is at the returned value); otherwise throws.
double acceptEndOrThrow(KSynthesize& problem, T x1, T x2, T tol, T fa, T fb) {
  if (x2 <= x1) throwSameSignAtBothEnds(fa);
  const T h = kEndTestStepFraction * (abs(x1) + abs(x2));

  // The line through (x1, fa) and (x1 + h, fh).
  const T nearLower = x1 + h;
  const T fh = evaluateAt(problem, nearLower);
  const T slope = (fh - fa) / h;
  const T intercept = (nearLower * fa - fh * x1) / h;
  if (lineZeroIsNear(slope, intercept, x1, tol)) {
    evaluateAt(problem, x1);
    return x1.value();
  }

  // The line through (x2 - h, fh2) and (x2, fb).
  const T nearUpper = x2 - h;
  const T fh2 = evaluateAt(problem, nearUpper);
  const T slope2 = (fb - fh2) / h;
  const T intercept2 = (fh2 * x2 - nearUpper * fb) / h;
  if (lineZeroIsNear(slope2, intercept2, x2, tol)) {
    evaluateAt(problem, x2);
    return x2.value();
  }
  throwSameSignAtBothEnds(fa);
}

// Brent's method from a bracket [a, b] (b = c = x2 on entry).
double brentIteration(KSynthesize& problem, T a, T fa, T b, T fb, T tol) {
  T c = b;
  T fc = fb;
  // The first pass through the loop sets d and e before any use, unless
  // fb is zero, in which case it returns first.
  T d = 0.0;
  T e = 0.0;
  for (int iteration = 1; iteration <= kMaxIterations; ++iteration) {
    if (sameSign(fb, fc)) {
      c = a;
      fc = fa;
      d = b - a;
      e = d;
    }
    if (abs(fc) < abs(fb)) {  // b becomes the end with the smaller residual
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const T tol1 = kRelativeTolerance * abs(b) + 0.5 * tol;
    const T xm = 0.5 * (c - b);
    if (abs(xm) <= tol1 || fb == 0) {
      evaluateAt(problem, b);
      return b.value();
    }

    if (abs(e) >= tol1 && abs(fa) > abs(fb)) {
      T p;
      T q;
      const T s = fb / fa;
      if (a == c) {  // secant step: only two distinct points are known
        p = 2 * xm * s;
        q = 1 - s;
      } else {  // inverse quadratic interpolation through a, b and c
        q = fa / fc;
        const T r = fb / fc;
        p = s * (2 * xm * q * (q - r) - (b - a) * (r - 1));
        q = (q - 1) * (r - 1) * (s - 1);
      }
      if (p > 0) q = -q;
      p = abs(p);
      const T min1 = 3 * xm * q - abs(tol1 * q);
      const T min2 = abs(e * q);
      if (2 * p < (min1 < min2 ? min1 : min2)) {  // accept the interpolation
        e = d;
        d = p / q;
      } else {
        d = xm;
        e = d;
      }
    } else {  // bisect
      d = xm;
      e = d;
    }

    a = b;
    fa = fb;
    if (abs(d) > tol1) {
      b = b + d;
    } else {
      b = b + transferSign(tol1.value(), xm.value());
    }
    fb = evaluateAt(problem, b);
  }
  throw xmsg(kNoConvergenceMessage);
}

}  // namespace

double findBracketedRoot(KSynthesize& problem, double x1, double x2, double tol) {
  const T a = x1;
  const T b = x2;
  const T fa = evaluateAt(problem, a);
  const T fb = evaluateAt(problem, b);
  if (sameSign(fa, fb)) return acceptEndOrThrow(problem, x1, x2, tol, fa, fb);
  return brentIteration(problem, a, fa, b, fb, tol);
}

double transferSign(double magnitude, double signSource) {
  return signSource > 0 ? std::fabs(magnitude) : -std::fabs(magnitude);
}

}  // namespace pravelt
