#include "calculator/tools/diff_pair.h"

#include <stdexcept>

#include "fields/section_synthesis.h"

namespace linecalc {
namespace {

constexpr int kMillimetres = 1;  // index in the length unit list
constexpr int kMicrometres = 0;

using enum PairEntryUse;
using enum UnitFamily;

// The entries in reading order; an entry without a unit list (the
// dielectric constants, the target) reads a plain number and its family is
// not used.
constexpr std::array<PairEntry, 13> kPairEntries{{
    {{"pairWidthEdit", "pairWidthUnit", Length, "Width", kAboveZero},
     "Width",
     "0.15",
     kMillimetres,
     Always,
     false,
     &PairInputs::width},
    {{"pairSpacingEdit", "pairSpacingUnit", Length, "Spacing", kAboveZero},
     "Spacing",
     "0.2",
     kMillimetres,
     Always,
     false,
     &PairInputs::spacing},
    {{"pairHeightEdit", "pairHeightUnit", Length, "Height", kAboveZero},
     "Height",
     "0.1",
     kMillimetres,
     Always,
     false,
     &PairInputs::height},
    {{"pairHeightAboveEdit", "pairHeightAboveUnit", Length, "Height Above", kAboveZero},
     "HeightAbove",
     "",
     kMillimetres,
     Striplines,
     true,
     &PairInputs::heightAbove},
    {{"pairThickEdit", "pairThickUnit", Length, "Thickness", kZeroOrAbove},
     "Thick",
     "35",
     kMicrometres,
     Always,
     false,
     &PairInputs::thickness},
    {{"pairErEdit", "", Length, "Dielectric Constant", kOneOrAbove},
     "Er",
     "4.3",
     0,
     Always,
     false,
     &PairInputs::er},
    {{"pairMaskThickEdit", "pairMaskThickUnit", Length, "Mask Thickness", kAboveZero},
     "MaskThick",
     "20",
     kMicrometres,
     CoatedOnly,
     false,
     &PairInputs::maskThickness},
    {{"pairMaskErEdit", "", Length, "Mask Dielectric Constant", kOneOrAbove},
     "MaskEr",
     "3.5",
     0,
     CoatedOnly,
     false,
     &PairInputs::maskEr},
    {{"pairOffsetEdit", "pairOffsetUnit", Length, "Offset", kZeroOrAbove},
     "Offset",
     "0",
     kMillimetres,
     BroadsideOnly,
     false,
     &PairInputs::offset},
    {{"pairCoverHeightEdit", "pairCoverHeightUnit", Length, "Cover Height", kAboveZero},
     "CoverHeight",
     "0.1",
     kMillimetres,
     EmbeddedOnly,
     false,
     &PairInputs::coverHeight},
    {{"pairCoverErEdit", "", Length, "Cover Dielectric Constant", kOneOrAbove},
     "CoverEr",
     "4.3",
     0,
     EmbeddedOnly,
     false,
     &PairInputs::coverEr},
    {{"pairEtchFactorEdit", "", Length, "Etch Factor", kAboveZero},
     "EtchFactor",
     "",
     0,
     Always,
     true,
     &PairInputs::etchFactor},
    {{"pairZdiffEdit", "", Length, "Differential Impedance", kAboveZero},
     "Zdiff",
     "100",
     0,
     SynthesisTarget,
     false,
     &PairInputs::zdiffTarget},
}};

}  // namespace

std::span<const PairEntry> PairEntries() { return kPairEntries; }

bool PairKindUses(PairKind kind, const PairEntry& field) {
  switch (field.use) {
    case Always: return true;
    case Striplines: return kind == PairKind::Stripline || kind == PairKind::BroadsideStripline;
    case CoatedOnly: return kind == PairKind::CoatedMicrostrip;
    case BroadsideOnly: return kind == PairKind::BroadsideStripline;
    case EmbeddedOnly: return kind == PairKind::EmbeddedMicrostrip;
    case SynthesisTarget: return false;
  }
  return false;
}

fields::SectionKind PairSectionKind(PairKind kind) {
  switch (kind) {
    case PairKind::Microstrip: return fields::SectionKind::DiffMicrostrip;
    case PairKind::Stripline: return fields::SectionKind::DiffStripline;
    case PairKind::CoatedMicrostrip: return fields::SectionKind::DiffCoatedMicrostrip;
    case PairKind::BroadsideStripline: return fields::SectionKind::BroadsideStripline;
    case PairKind::EmbeddedMicrostrip: return fields::SectionKind::DiffMicrostrip;
  }
  throw std::logic_error("Unknown pair kind");
}

fields::LineDimensions PairDimensions(PairKind kind, const PairInputs& inputs) {
  fields::LineDimensions dimensions;
  dimensions.width = inputs.width;
  dimensions.spacing = inputs.spacing;
  dimensions.height = inputs.height;
  dimensions.thickness = inputs.thickness;
  dimensions.er = inputs.er;
  const bool stripline = kind == PairKind::Stripline || kind == PairKind::BroadsideStripline;
  if (stripline && inputs.heightAbove > 0) dimensions.heightAbove = inputs.heightAbove;
  if (kind == PairKind::CoatedMicrostrip) {
    dimensions.maskThickness = inputs.maskThickness;
    dimensions.maskEr = inputs.maskEr;
  }
  if (kind == PairKind::BroadsideStripline) dimensions.offset = inputs.offset;
  if (kind == PairKind::EmbeddedMicrostrip) {
    dimensions.coverHeight = inputs.coverHeight;
    dimensions.coverEr = inputs.coverEr;
  }
  if (inputs.etchFactor > 0) dimensions.etchFactor = inputs.etchFactor;
  return dimensions;
}

fields::CrossSection PairSection(PairKind kind, const fields::LineDimensions& dimensions) {
  fields::CrossSection section = fields::BuildSection(PairSectionKind(kind), dimensions);
  if (kind == PairKind::EmbeddedMicrostrip) {
    section.layers =
        fields::BuildSection(fields::SectionKind::EmbeddedMicrostrip, dimensions).layers;
  }
  return section;
}

PairResults PairResultsOf(const fields::Solution& solution) {
  if (!solution.modes) throw std::logic_error("The solution has no coupled modes");
  const fields::CoupledModes& modes = *solution.modes;
  return {modes.zdiff,   modes.zcomm,    modes.zodd,     modes.zeven,
          modes.eeffOdd, modes.eeffEven, solution.error, solution.seconds};
}

PairResults AnalysePair(PairKind kind, const PairInputs& inputs,
                        const fields::SolveOptions& options) {
  return PairResultsOf(fields::Solve(PairSection(kind, PairDimensions(kind, inputs)), options));
}

PairDesign SynthesizePair(PairKind kind, const PairInputs& inputs, PairUnknown unknown,
                          const fields::SolveOptions& options) {
  fields::SynthesisOptions search;
  search.solve = options;
  search.build = [kind](fields::SectionKind, const fields::LineDimensions& dimensions) {
    return PairSection(kind, dimensions);
  };
  const fields::SolvedDimension dimension = unknown == PairUnknown::Width
                                                ? fields::SolvedDimension::Width
                                                : fields::SolvedDimension::Spacing;
  const fields::SynthesisResult found = fields::SynthesizeSection(
      PairSectionKind(kind), PairDimensions(kind, inputs), dimension, inputs.zdiffTarget, search);
  return {unknown, found.value, PairResultsOf(found.solution)};
}

}  // namespace linecalc
