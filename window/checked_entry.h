#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "calculator/core/entry_check.h"
#include "calculator/core/message_sink.h"

class QLineEdit;

namespace zolmer {

// Reads a number from `edit` with the main window's rules for `label` and
// `bound`; a refused entry is shown through `messages` (the field named)
// and gets the focus with its text selected, and gives nothing.
std::optional<double> CheckedNumber(QLineEdit& edit, std::string_view label,
                                    linecalc::LowerBound bound, linecalc::MessageSink& messages);

// The same for a whole number from `lowest` to `highest`.
std::optional<long long> CheckedCount(QLineEdit& edit, std::string_view label, long long lowest,
                                      long long highest, linecalc::MessageSink& messages);

// A list of numbers above 0 separated by commas ("90, 100"); an empty list
// is allowed.
std::optional<std::vector<double>> CheckedList(QLineEdit& edit, std::string_view label,
                                               linecalc::MessageSink& messages);

}  // namespace zolmer
