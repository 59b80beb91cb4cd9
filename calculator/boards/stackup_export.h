#pragma once

#include <span>
#include <string>

#include "calculator/boards/stackup_study.h"

namespace linecalc {

// The per-metre R, L, G and C matrices of a solve (one row and column per
// signal conductor, in their order in the cross-section) as text: a comment
// line, then each matrix under its name and unit, a row per line with the
// numbers separated by commas, written so that they read back exactly. The
// field solver has no conductor loss yet, so R is zero and the comment says
// so; G is at the solve's frequency.
std::string RlgcText(const StackupAnswer& answer, double frequency);

// A Touchstone 2-port of a section `length` metres long of the studied mode
// (a single line, or a pair's differential mode with Zdiff and the odd
// mode's effective dielectric constant), at `frequencies` (Hz, ascending),
// referred to `reference` ohms at both ports. The static solution holds at
// every frequency; the dielectric loss, solved at `solvedFrequency`, grows in
// proportion to the frequency (G = omega C tan d), and none without one.
std::string StackupTouchstone(const StackupAnswer& answer, double solvedFrequency, double length,
                              std::span<const double> frequencies, double reference);

}  // namespace linecalc
