#include "calculator/lines/calculator_form.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "calculator/core/number_format.h"
#include "calculator/core/unit_conversion.h"
#include "calculator/core/unit_family.h"
#include "calculator/lines/analysis_driver.h"
#include "calculator/lines/synthesis_driver.h"

namespace linecalc {

CalculatorForm::CalculatorForm(CalculatorView& view, MessageSink& messages)
    : view_(view), messages_(messages), reader_(messages, inputError_) {}

LineType CalculatorForm::CurrentLineType() {
  lineType_ = LineTypeOfPage(view_.CurrentPage());
  return lineType_;
}

void CalculatorForm::ReadEntry(const EntrySpec& entry, double& target, bool report) {
  EntryBox& edit = view_.Edit(entry.edit);
  if (entry.HasUnitList()) {
    reader_.ReadEntryInUnit(target, entry.family, view_.Units(entry.unitList), edit, entry.label,
                            report, entry.bound);
  } else {
    reader_.ReadNumberField(target, edit, entry.label, report, entry.bound);
  }
}

void CalculatorForm::ShowEntry(const EntrySpec& entry, double value) {
  const double shown = entry.HasUnitList()
                           ? FromBaseUnit(entry.family, view_.Units(entry.unitList).SelectedIndex(),
                                          value, messages_)
                           : value;
  view_.Edit(entry.edit).SetText(FormatNumber(shown));
}

void CalculatorForm::ReadPhysicalFields(LineType type, bool report) {
  LineDims& dims = calc_.Dims(type);
  for (const DimensionEntry& field : DimensionEntrySet(type)) {
    ReadEntry(field.entry, dims.*field.target, report);
  }
}

void CalculatorForm::ReadQuantities(std::span<const QuantityEntry> fields, bool report) {
  for (const QuantityEntry& field : fields) {
    if (field.rule == ReadRule::WhileShown && !view_.IsShown(field.entry.edit)) continue;
    const bool reportThis = report && field.rule != ReadRule::NeverReported;
    ReadEntry(field.entry, calc_.*field.target, reportThis);
  }
}

void CalculatorForm::ShowQuantities(std::span<const QuantityEntry> fields) {
  for (const QuantityEntry& field : fields) ShowEntry(field.entry, calc_.*field.target);
}

void CalculatorForm::ReadLineParameters(bool report) {
  ReadPhysicalFields(CurrentLineType(), report);
  ReadQuantities(LineParameterEntries(), report);
}

void CalculatorForm::ReadElectricalFields(bool report) {
  ReadQuantities(ElectricalEntries(), report);
}

void CalculatorForm::ShowPhysicalFields() {
  const LineType type = CurrentLineType();
  const LineDims& dims = calc_.Dims(type);
  for (const DimensionEntry& field : DimensionEntrySet(type)) {
    ShowEntry(field.entry, dims.*field.target);
  }
  ShowQuantities(LineParameterEntries());
}

void CalculatorForm::ShowElectricalFields() { ShowQuantities(ElectricalEntries()); }

void CalculatorForm::SetLossFieldsVisible(bool visible) {
  for (std::string_view control : kLossControls) view_.SetShown(control, visible);
}

void CalculatorForm::UpdateLossFields() { SetLossFieldsVisible(LossEntriesShown(lineType_)); }

void CalculatorForm::ReadAllEntriesSilently() {
  for (int page = 0; page < kLineTypeCount; ++page) {
    ReadPhysicalFields(static_cast<LineType>(page), false);
  }
  ReadLineParameters(false);
  ReadElectricalFields(false);
  CurrentLineType();
  UpdateLossFields();
}

void CalculatorForm::LoadPhysical() {
  inputError_.Clear();
  ReadLineParameters(true);
}

void CalculatorForm::LoadElectrical() { ReadElectricalFields(true); }

void CalculatorForm::PhysUnitChanged() { ShowPhysicalFields(); }

void CalculatorForm::UpdateElectrical() { ShowElectricalFields(); }

void CalculatorForm::tLineNoteBookChange(int page) {
  if (page >= 0 && page < kLineTypeCount) lineType_ = static_cast<LineType>(page);
  UpdateLossFields();
}

void CalculatorForm::analyzeClick() {
  ReadLineParameters(true);
  if (inputError_.IsSet()) return;
  RunAnalysis(CurrentLineType(), calc_, messages_);
  ShowElectricalFields();
}

void CalculatorForm::synthesizeClick() {
  ReadLineParameters(true);
  if (inputError_.IsSet()) return;
  ReadElectricalFields(true);
  RunSynthesis(CurrentLineType(), calc_, messages_);
  ShowPhysicalFields();
  ShowElectricalFields();
}

bool CalculatorForm::TypePresetValue(const PresetValue& preset) {
  const auto fields = LineParameterEntries();
  const auto field =
      std::ranges::find(fields, preset.edit, [](const QuantityEntry& f) { return f.entry.edit; });
  if (field == fields.end()) {
    throw std::out_of_range("No line parameter " + std::string(preset.edit));
  }
  if (!view_.IsShown(preset.edit)) return false;
  double shown = preset.value;
  if (field->entry.HasUnitList()) {
    const std::optional<double> factor =
        UnitFactor(field->entry.family, view_.Units(field->entry.unitList).SelectedIndex());
    if (!factor) {
      messages_.ShowError(InvalidUnitMessage(field->entry.family), MessageButton::Ok);
      return false;
    }
    shown = preset.value / *factor;
  }
  view_.Edit(preset.edit).SetText(FormatNumber(shown));
  return true;
}

void CalculatorForm::PresetChosen(std::span<const PresetValue> values) {
  bool typed = false;
  for (const PresetValue& value : values) typed = TypePresetValue(value) || typed;
  if (typed) LoadPhysical();
}

}  // namespace linecalc
