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

const PairEntry& EntryOf(PairUnknown unknown) {
  const double PairInputs::*target =
      unknown == PairUnknown::Width ? &PairInputs::width : &PairInputs::spacing;
  const std::span<const PairEntry> fields = PairEntries();
  return *std::find_if(fields.begin(), fields.end(),
                       [target](const PairEntry& field) { return field.target == target; });
}

}  // namespace

PairForm::PairForm(PairView& view, MessageSink& messages)
    : view_(view), messages_(messages), reader_(messages, inputError_) {}

std::optional<PairInputs> PairForm::ReadInputs(PairKind kind, bool withTarget) {
  inputError_.Clear();
  PairInputs inputs;
  for (const PairEntry& field : PairEntries()) {
    const bool wanted =
        PairKindUses(kind, field) || (withTarget && field.use == PairEntryUse::SynthesisTarget);
    if (wanted) ReadEntry(field, inputs);
  }
  if (inputError_.IsSet()) return std::nullopt;
  return inputs;
}

void PairForm::ReadEntry(const PairEntry& field, PairInputs& inputs) {
  EntryBox& edit = view_.Edit(field.entry.edit);
  if (field.optional && IsBlank(edit.Text())) return;
  double& target = inputs.*field.target;
  // A rejected entry is reported and sets the input error flag.
  if (field.entry.HasUnitList()) {
    reader_.ReadEntryInUnit(target, field.entry.family, view_.Units(field.entry.unitList), edit,
                            field.entry.label, true, field.entry.bound);
  } else {
    reader_.ReadNumberField(target, edit, field.entry.label, true, field.entry.bound);
  }
}

void PairForm::ShowDimension(PairUnknown unknown, double metres) {
  const PairEntry& field = EntryOf(unknown);
  const int unit = view_.Units(field.entry.unitList).SelectedIndex();
  view_.Edit(field.entry.edit)
      .SetText(FormatNumber(FromBaseUnit(field.entry.family, unit, metres, messages_)));
}

}  // namespace linecalc
