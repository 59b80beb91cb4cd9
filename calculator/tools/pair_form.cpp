#include "calculator/tools/pair_form.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "calculator/core/number_format.h"
#include "calculator/core/unit_conversion.h"

namespace linecalc {
namespace {

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

const PairField& FieldOf(PairUnknown unknown) {
  const double PairInputs::*target =
      unknown == PairUnknown::Width ? &PairInputs::width : &PairInputs::spacing;
  const std::span<const PairField> fields = PairFields();
  return *std::find_if(fields.begin(), fields.end(),
                       [target](const PairField& field) { return field.target == target; });
}

}  // namespace

PairForm::PairForm(PairView& view, MessageSink& messages)
    : view_(view), messages_(messages), reader_(messages, inputError_) {}

std::optional<PairInputs> PairForm::ReadInputs(PairKind kind, bool withTarget) {
  inputError_.Clear();
  PairInputs inputs;
  for (const PairField& field : PairFields()) {
    const bool wanted =
        PairKindUses(kind, field) || (withTarget && field.use == PairFieldUse::SynthesisTarget);
    if (wanted) ReadField(field, inputs);
  }
  if (inputError_.IsSet()) return std::nullopt;
  return inputs;
}

void PairForm::ReadField(const PairField& field, PairInputs& inputs) {
  EditField& edit = view_.Edit(field.entry.edit);
  if (field.optional && IsBlank(edit.Text())) return;
  double& target = inputs.*field.target;
  // A rejected entry is reported and sets the input error flag.
  if (field.entry.HasUnitList()) {
    reader_.ReadFieldInUnit(target, field.entry.family, view_.Units(field.entry.unitList), edit,
                            field.entry.label, true, field.entry.bound);
  } else {
    reader_.ReadNumberField(target, edit, field.entry.label, true, field.entry.bound);
  }
}

void PairForm::ShowDimension(PairUnknown unknown, double metres) {
  const PairField& field = FieldOf(unknown);
  const int unit = view_.Units(field.entry.unitList).SelectedIndex();
  view_.Edit(field.entry.edit)
      .SetText(FormatNumber(FromBaseUnit(field.entry.family, unit, metres, messages_)));
}

}  // namespace linecalc
