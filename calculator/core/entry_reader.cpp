#include "calculator/core/entry_reader.h"

#include <optional>

namespace linecalc {

bool EntryReader::ReadLengthField(double& target, const UnitList& unitList, EntryBox& field,
                                  std::string_view label, bool report, LowerBound lowerBound) {
  return ReadEntryInUnit(target, UnitFamily::Length, unitList, field, label, report, lowerBound);
}

bool EntryReader::ReadNumberField(double& target, EntryBox& field, std::string_view label,
                                  bool report, LowerBound lowerBound) {
  return StoreOrReport(CheckEntryText(field.Text(), label, lowerBound), target, field, report);
}

bool EntryReader::ReadEntryInUnit(double& target, UnitFamily family, const UnitList& unitList,
                                  EntryBox& field, std::string_view label, bool report,
                                  LowerBound lowerBound) {
  const EntryCheck entry = CheckEntryText(field.Text(), label, lowerBound);
  if (!entry.value) return StoreOrReport(entry, target, field, report);
  const std::optional<double> factor = UnitFactor(family, unitList.SelectedIndex());
  if (!factor) {
    messages_.ShowError(InvalidUnitMessage(family), MessageButton::Ok);
    target = 1.0;
    return true;
  }
  return StoreOrReport(ScaleEntry(*entry.value, *factor, label), target, field, report);
}

bool EntryReader::StoreOrReport(const EntryCheck& entry, double& target, EntryBox& field,
                                bool report) {
  if (!entry.value) {
    ReportEntryError(entry.message, field, report);
    return false;
  }
  target = *entry.value;
  return true;
}

void EntryReader::ReportEntryError(std::string_view message, EntryBox& field, bool report) {
  if (!report) return;
  messages_.ShowError(message, MessageButton::Ok);
  if (!inputError_.IsSet()) {
    field.SetFocus();
    field.SelectAll();
  }
  inputError_.Set();
}

}  // namespace linecalc
