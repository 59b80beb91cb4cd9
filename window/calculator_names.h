#pragma once

// The window is built on the display-free calculator: its units, entries,
// line drivers and tool logic are the window's vocabulary, so the window's
// namespace sees the calculator's names without qualification.
namespace linecalc {}

namespace zolmer {
using namespace linecalc;
}  // namespace zolmer
