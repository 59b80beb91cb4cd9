#pragma once

#include <functional>
#include <optional>

#include "calculator/boards/board.h"
#include "fields/solver.h"

namespace zolmer {

// What the Stack-up window's studies start from: the board file as entered
// and the solver's options (accuracy, frequency). Nothing when an entry was
// refused; the window has then shown why.
struct StackupInputs {
  linecalc::BoardFile file;
  fields::SolveOptions options;
};
using StackupSource = std::function<std::optional<StackupInputs>()>;

}  // namespace zolmer
