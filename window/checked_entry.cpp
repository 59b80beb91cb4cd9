#include "window/checked_entry.h"

#include <QLineEdit>

#include <cmath>
#include <string>

#include "calculator/core/number_format.h"

namespace zolmer {
namespace {

void Refuse(QLineEdit& edit, const std::string& message, linecalc::MessageSink& messages) {
  messages.ShowError(message, linecalc::MessageButton::Ok);
  edit.setFocus(Qt::OtherFocusReason);
  edit.selectAll();
}

}  // namespace

std::optional<double> CheckedNumber(QLineEdit& edit, std::string_view label,
                                    linecalc::LowerBound bound, linecalc::MessageSink& messages) {
  const linecalc::EntryCheck check =
      linecalc::CheckEntryText(edit.text().toStdString(), label, bound);
  if (!check.value) Refuse(edit, check.message, messages);
  return check.value;
}

std::optional<long long> CheckedCount(QLineEdit& edit, std::string_view label, long long lowest,
                                      long long highest, linecalc::MessageSink& messages) {
  const std::optional<double> value =
      CheckedNumber(edit, label, {static_cast<double>(lowest), true}, messages);
  if (!value) return std::nullopt;
  if (*value != std::floor(*value) || *value > static_cast<double>(highest)) {
    Refuse(edit,
           std::string(label) + " must be a whole number from " + std::to_string(lowest) + " to " +
               std::to_string(highest),
           messages);
    return std::nullopt;
  }
  return static_cast<long long>(*value);
}

std::optional<std::vector<double>> CheckedList(QLineEdit& edit, std::string_view label,
                                               linecalc::MessageSink& messages) {
  std::vector<double> values;
  for (const QString& part : edit.text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    if (part.trimmed().isEmpty()) continue;
    const linecalc::EntryCheck check =
        linecalc::CheckEntryText(part.trimmed().toStdString(), label, linecalc::kAboveZero);
    if (!check.value) {
      Refuse(edit, check.message, messages);
      return std::nullopt;
    }
    values.push_back(*check.value);
  }
  return values;
}

}  // namespace zolmer
