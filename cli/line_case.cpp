/*
 * Settles which quantities a line case reads and yields, explains why one cannot be given, and
 * moves values between quantities and the engine's structs. ToLineInputs takes each input from
 * ValueOf, which prefers the given value to the first-start one; RunLine then solves the case, and
 * ResultValue reads a result back by its quantity. Default values and units both come from
 * FirstStartOf, so a default is parsed in the same unit that DefaultUnit reports.
 */
#include "cli/line_case.h"

#include <stdexcept>
#include <string_view>

#include "calculator/lines/line_catalog.h"
#include "calculator/lines/shared_entries.h"

namespace pravelt_cli {
namespace {

using linecalc::SharedEntry;

// The shared field whose first-start value a quantity takes. The cutoff
// frequency is shown like the frequency, the slot wavelength like the
// physical length.
std::optional<SharedEntry> SharedEntryOf(Quantity quantity) {
  switch (quantity) {
    case Quantity::Er: return SharedEntry::Er;
    case Quantity::Tand: return SharedEntry::LossTan;
    case Quantity::Cond: return SharedEntry::Cond;
    case Quantity::Freq:
    case Quantity::Fc: return SharedEntry::Freq;
    case Quantity::Length:
    case Quantity::LambdaS: return SharedEntry::Length;
    case Quantity::Z0: return SharedEntry::Imped;
    case Quantity::ELength: return SharedEntry::ELength;
    case Quantity::Loss: return SharedEntry::Loss;
    case Quantity::Beta: return SharedEntry::Beta;
    // Reached by quantities without a shared field, such as the effective dielectric constant,
    // which therefore get neither a default value nor a unit from here.
    default: return std::nullopt;
  }
}

// The window's first-start text and unit of a quantity's field on a line
// type's page, or nothing when the page has no such field.
struct FirstStart {
  std::string_view text;
  int unit = linecalc::kNoUnitSelected;
};

// Dimensions are looked up in the type's own catalogue entry, so one dimension can start
// differently on each type. The other quantities have one shared entry for all types.
std::optional<FirstStart> FirstStartOf(LineType type, Quantity quantity) {
  if (const std::optional<linecalc::Dimension> dimension = DimensionOf(quantity)) {
    for (const linecalc::LineDimension& entry : linecalc::Describe(type).dimensions) {
      if (entry.dimension == *dimension)
        return FirstStart{entry.firstStartText, entry.firstStartUnit};
    }
    return std::nullopt;
  }
  if (const std::optional<SharedEntry> field = SharedEntryOf(quantity)) {
    const linecalc::SharedEntryRow& entry = linecalc::EntryOf(*field);
    return FirstStart{entry.firstStartText, entry.firstStartUnit};
  }
  return std::nullopt;
}

bool IsLineParameter(Quantity quantity) {
  return quantity == Quantity::Er || quantity == Quantity::Tand || quantity == Quantity::Cond ||
         quantity == Quantity::Freq || quantity == Quantity::Length;
}

// Relies on the order of the enum: Spacing and whatever follows it count as field solver lengths,
// so a quantity of another sort must be placed before it.
bool IsFieldDimension(Quantity quantity) { return IndexOf(quantity) >= IndexOf(Quantity::Spacing); }

}  // namespace

bool Computes(LineType type, Quantity quantity) {
  const bool lossQuantity =
      quantity == Quantity::Loss || quantity == Quantity::Cond || quantity == Quantity::Tand;
  return !lossQuantity || linecalc::HasLoss(type);
}

// The order of the pushes is the reading order. For a type with a loss, an analysis gives the
// dimensions, freq, cond, length, tand, er; a synthesis gives the dimensions without the solved
// one, freq, cond, tand, er, z0, elength.
std::vector<Quantity> InputQuantities(LineType type, Mode mode) {
  const LineKind& kind = KindOf(type);
  std::vector<Quantity> quantities;
  for (const Quantity dimension : DimensionsOf(type)) {
    if (mode == Mode::Analysis || dimension != kind.solved) quantities.push_back(dimension);
  }
  quantities.push_back(Quantity::Freq);
  if (Computes(type, Quantity::Cond)) quantities.push_back(Quantity::Cond);
  if (mode == Mode::Analysis) quantities.push_back(Quantity::Length);
  if (Computes(type, Quantity::Tand)) quantities.push_back(Quantity::Tand);
  quantities.push_back(Quantity::Er);
  if (mode == Mode::Synthesis)
    quantities.insert(quantities.end(), {Quantity::Z0, Quantity::ELength});
  return quantities;
}

std::vector<Quantity> ResultQuantities(LineType type, Mode mode) {
  if (mode == Mode::Synthesis) {
    return {KindOf(type).solved, Quantity::Length, Quantity::Eeff, Quantity::Loss, Quantity::Beta};
  }
  std::vector<Quantity> quantities{Quantity::Z0, Quantity::Eeff, Quantity::Loss, Quantity::Beta,
                                   Quantity::ELength};
  // AnalyseLine fills the cutoff and the slot wavelength for this type only; for another type they
  // would show as 0.
  if (type == LineType::SlotLine) {
    quantities.insert(quantities.end(), {Quantity::Fc, Quantity::LambdaS});
  }
  return quantities;
}

// The order of the tests matters. The refusals of length, z0 and elength that depend on the mode
// must come before the general acceptance of line parameters, which would let them through.
// Conductivity and loss tangent are accepted even where the type has no loss; there
// InputQuantities leaves them out.
std::optional<std::string> NotApplicable(LineType type, Mode mode, Quantity quantity) {
  const LineKind& kind = KindOf(type);
  const std::string key(Info(quantity).key);
  const std::string typeName(kind.name);
  const bool isDimension = quantity == Quantity::Width || quantity == Quantity::Gap ||
                           quantity == Quantity::Height || quantity == Quantity::Thickness;
  if (isDimension) {
    if (!HasDimension(type, quantity)) return typeName + " has no " + key;
    if (mode == Mode::Synthesis && quantity == kind.solved) {
      return key + " is what synthesizing a " + typeName + " finds; leave it out";
    }
    return std::nullopt;
  }
  if (quantity == Quantity::Length && mode == Mode::Synthesis) {
    return "length is what a synthesis finds from elength; leave it out";
  }
  if ((quantity == Quantity::Z0 || quantity == Quantity::ELength) && mode == Mode::Analysis) {
    return key + " is a result of an analysis; give z0 to synthesize";
  }
  if (IsLineParameter(quantity) || quantity == Quantity::Z0 || quantity == Quantity::ELength) {
    return std::nullopt;
  }
  if (IsFieldDimension(quantity)) return key + " is an input of the field solver only";
  return key + " is a result, not an input";
}

int DefaultUnit(LineType type, Quantity quantity) {
  // The field solver's further lengths are read and shown like the width.
  if (IsFieldDimension(quantity) && Info(quantity).family) {
    // The call goes only one level deep, as long as Width stands before Spacing in the enum.
    return DefaultUnit(type, Quantity::Width);
  }
  const std::optional<FirstStart> start = FirstStartOf(type, quantity);
  // A quantity without a unit family reports no unit, even if its field's entry holds one.
  if (!start || !Info(quantity).family) return linecalc::kNoUnitSelected;
  return start->unit;
}

std::optional<QuantityValue> DefaultValue(LineType type, Quantity quantity) {
  const std::optional<FirstStart> start = FirstStartOf(type, quantity);
  if (!start) return std::nullopt;
  // Both modes must refuse before the default is withheld. Length is refused by a synthesis only
  // and z0 by an analysis only, so both keep theirs, while loss and beta have a field but are
  // results in either mode and get nothing.
  if (NotApplicable(type, Mode::Analysis, quantity) &&
      NotApplicable(type, Mode::Synthesis, quantity)) {
    return std::nullopt;
  }
  const QuantityParse parsed =
      ParseQuantity(quantity, std::string(start->text), DefaultUnit(type, quantity));
  if (!parsed.value) {
    // The text comes from the program's own tables, not from the user, so a failed parse is a
    // programming error and not a refused input.
    throw std::logic_error("Invalid first-start text for " + std::string(Info(quantity).key));
  }
  QuantityValue value = *parsed.value;
  // The unit came from the tables, so the value must not pass for one whose unit the user wrote.
  value.explicitUnit = false;
  return value;
}

QuantityValue ValueOf(const LineCase& lineCase, Quantity quantity) {
  if (const std::optional<QuantityValue>& given = lineCase.Given(quantity)) return *given;
  if (const std::optional<QuantityValue> value = DefaultValue(lineCase.type, quantity)) {
    return *value;
  }
  // ToLineInputs asks for every input member, including dimensions the type lacks; the gap of a
  // microstrip ends here.
  return {};
}

// A pointer to member lets ToLineInputs fill the struct in one loop. A new input needs a case
// here, or its value never reaches the engine.
double LineInputs::*InputMember(Quantity quantity) {
  switch (quantity) {
    case Quantity::Width: return &LineInputs::width;
    case Quantity::Gap: return &LineInputs::gap;
    case Quantity::Height: return &LineInputs::height;
    case Quantity::Thickness: return &LineInputs::thickness;
    case Quantity::Er: return &LineInputs::er;
    case Quantity::Tand: return &LineInputs::tand;
    case Quantity::Cond: return &LineInputs::cond;
    case Quantity::Freq: return &LineInputs::freq;
    case Quantity::Length: return &LineInputs::length;
    case Quantity::Z0: return &LineInputs::z0;
    case Quantity::ELength: return &LineInputs::eLength;
    default: return nullptr;
  }
}

LineInputs ToLineInputs(const LineCase& lineCase) {
  LineInputs inputs;
  inputs.type = lineCase.type;
  inputs.roughness = lineCase.roughness;
  // Walks all quantities, not just those the mode reads, so in a synthesis the solved dimension
  // also carries its given or first-start value. The enum has to run from 0 without gaps.
  for (std::size_t index = 0; index < kQuantityCount; ++index) {
    const auto quantity = static_cast<Quantity>(index);
    if (double LineInputs::*member = InputMember(quantity)) {
      inputs.*member = ValueOf(lineCase, quantity).base;
    }
  }
  return inputs;
}

// Each quantity that ResultQuantities can list needs a case here, since one without reads as 0 and
// not as an error.
double ResultValue(const LineResults& results, Quantity quantity) {
  switch (quantity) {
    case Quantity::Width: return results.width;
    case Quantity::Gap: return results.gap;
    case Quantity::Length: return results.length;
    case Quantity::Z0: return results.z0;
    case Quantity::ELength: return results.eLength;
    case Quantity::Eeff: return results.eeff;
    case Quantity::Loss: return results.loss;
    case Quantity::Beta: return results.beta;
    case Quantity::Fc: return results.cutoff;
    case Quantity::LambdaS: return results.slotWavelength;
    default: return 0.0;
  }
}

// When the outcome is not ok, `results` keeps what the caller had in it, because both functions
// copy only after success.
LineOutcome RunLine(Mode mode, const LineInputs& inputs, LineResults& results) {
  return mode == Mode::Analysis ? AnalyseLine(inputs, results) : SynthesizeLine(inputs, results);
}

}  // namespace pravelt_cli
