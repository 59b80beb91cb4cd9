#include "cli/field_kind.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "cli/line_case.h"

namespace pravelt_cli {
namespace {

using fields::SectionKind;
using fields::SolvedDimension;

constexpr std::array kMicrostripDimensions{Quantity::Width, Quantity::Height, Quantity::Thickness};
constexpr std::array kStriplineDimensions{Quantity::Width, Quantity::Height, Quantity::Thickness,
                                          Quantity::HeightAbove};
constexpr std::array kCoplanarDimensions{Quantity::Width, Quantity::Gap, Quantity::Height,
                                         Quantity::Thickness, Quantity::GroundWidth};
constexpr std::array kCoatedDimensions{Quantity::Width,     Quantity::Height,
                                       Quantity::Thickness, Quantity::MaskThickness,
                                       Quantity::MaskEr,    Quantity::MaskTand};
constexpr std::array kPairMicrostripDimensions{Quantity::Width, Quantity::Spacing, Quantity::Height,
                                               Quantity::Thickness};
constexpr std::array kPairStriplineDimensions{Quantity::Width, Quantity::Spacing, Quantity::Height,
                                              Quantity::Thickness, Quantity::HeightAbove};
constexpr std::array kPairCoatedDimensions{
    Quantity::Width,         Quantity::Spacing, Quantity::Height,  Quantity::Thickness,
    Quantity::MaskThickness, Quantity::MaskEr,  Quantity::MaskTand};
constexpr std::array kSlotLineDimensions{Quantity::Gap, Quantity::Height};

const std::array<FieldKind, 9> kFieldKinds{{
    {"microstrip", SectionKind::Microstrip, LineType::Microstrip, kMicrostripDimensions,
     SolvedDimension::Width},
    {"stripline", SectionKind::Stripline, LineType::Stripline, kStriplineDimensions,
     SolvedDimension::Width},
    {"cpw", SectionKind::Cpw, LineType::Cpw, kCoplanarDimensions, SolvedDimension::Gap},
    {"gcpw", SectionKind::GroundedCpw, LineType::GroundedCpw, kCoplanarDimensions,
     SolvedDimension::Gap},
    {"coated-microstrip", SectionKind::CoatedMicrostrip, LineType::Microstrip, kCoatedDimensions,
     SolvedDimension::Width},
    {"diff-microstrip", SectionKind::DiffMicrostrip, LineType::Microstrip,
     kPairMicrostripDimensions, SolvedDimension::Width},
    {"diff-stripline", SectionKind::DiffStripline, LineType::Stripline, kPairStriplineDimensions,
     SolvedDimension::Width},
    {"diff-coated-microstrip", SectionKind::DiffCoatedMicrostrip, LineType::Microstrip,
     kPairCoatedDimensions, SolvedDimension::Width},
    {"slotline", std::nullopt, LineType::SlotLine, kSlotLineDimensions, SolvedDimension::Gap},
}};

constexpr std::array<std::string_view, 9> kFieldKindNames{"microstrip",
                                                          "stripline",
                                                          "cpw",
                                                          "gcpw",
                                                          "coated-microstrip",
                                                          "diff-microstrip",
                                                          "diff-stripline",
                                                          "diff-coated-microstrip",
                                                          "slotline"};

// A typical liquid photo-imageable solder mask.
constexpr double kMaskThicknessMicrometres = 25;
constexpr double kMaskEr = 3.5;
constexpr double kMaskTand = 0.02;
constexpr double kMetresPerMicrometre = 1e-6;

QuantityValue Typical(double typed, int unit, double toBase) {
  return QuantityValue{typed * toBase, typed, unit, false};
}

}  // namespace

const FieldKind* FindFieldKind(std::string_view name) {
  for (const FieldKind& kind : kFieldKinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

std::span<const std::string_view> FieldKindNames() { return kFieldKindNames; }

bool HasDimension(const FieldKind& kind, Quantity quantity) {
  return std::find(kind.dimensions.begin(), kind.dimensions.end(), quantity) !=
         kind.dimensions.end();
}

Quantity QuantityOf(fields::SolvedDimension dimension) {
  switch (dimension) {
    case SolvedDimension::Width: return Quantity::Width;
    case SolvedDimension::Gap: return Quantity::Gap;
    case SolvedDimension::Spacing: break;
  }
  return Quantity::Spacing;
}

std::optional<fields::SolvedDimension> SolvedDimensionNamed(std::string_view name) {
  for (const SolvedDimension dimension :
       {SolvedDimension::Width, SolvedDimension::Gap, SolvedDimension::Spacing}) {
    if (Info(QuantityOf(dimension)).key == name) return dimension;
  }
  return std::nullopt;
}

std::optional<QuantityValue> FieldDefaultValue(const FieldKind& kind, Quantity quantity) {
  switch (quantity) {
    case Quantity::Spacing: return DefaultValue(kind.lineType, Quantity::Width);
    case Quantity::MaskThickness: {
      const int micrometres = FindUnit(Quantity::MaskThickness, "um");
      return Typical(kMaskThicknessMicrometres, micrometres, kMetresPerMicrometre);
    }
    case Quantity::MaskEr: return Typical(kMaskEr, linecalc::kNoUnitSelected, 1);
    case Quantity::MaskTand: return Typical(kMaskTand, linecalc::kNoUnitSelected, 1);
    case Quantity::HeightAbove:
    case Quantity::GroundWidth: return std::nullopt;
    default: break;
  }
  return DefaultValue(kind.lineType, quantity);
}

}  // namespace pravelt_cli
