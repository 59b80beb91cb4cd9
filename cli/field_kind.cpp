#include "cli/field_kind.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "cli/line_case.h"

namespace pravelt_cli {
namespace {

using fields::SectionKind;
using fields::SolvedDimension;

// Every strip may be etched: its top width, or the etch factor, come last.
constexpr std::array kMicrostripDimensions{Quantity::Width, Quantity::Height, Quantity::Thickness,
                                           Quantity::TopWidth, Quantity::EtchFactor};
constexpr std::array kStriplineDimensions{Quantity::Width,     Quantity::Height,
                                          Quantity::Thickness, Quantity::HeightAbove,
                                          Quantity::TopWidth,  Quantity::EtchFactor};
constexpr std::array kCoplanarDimensions{
    Quantity::Width,       Quantity::Gap,      Quantity::Height,    Quantity::Thickness,
    Quantity::GroundWidth, Quantity::TopWidth, Quantity::EtchFactor};
constexpr std::array kCoatedDimensions{
    Quantity::Width,         Quantity::Height,      Quantity::Thickness, Quantity::MaskThickness,
    Quantity::MaskOverTrace, Quantity::MaskOnSides, Quantity::MaskEr,    Quantity::MaskTand,
    Quantity::TopWidth,      Quantity::EtchFactor};
constexpr std::array kEmbeddedDimensions{
    Quantity::Width,   Quantity::Height,    Quantity::Thickness, Quantity::CoverHeight,
    Quantity::CoverEr, Quantity::CoverTand, Quantity::TopWidth,  Quantity::EtchFactor};
constexpr std::array kPairMicrostripDimensions{Quantity::Width,    Quantity::Spacing,
                                               Quantity::Height,   Quantity::Thickness,
                                               Quantity::TopWidth, Quantity::EtchFactor};
constexpr std::array kPairStriplineDimensions{
    Quantity::Width,       Quantity::Spacing,  Quantity::Height,    Quantity::Thickness,
    Quantity::HeightAbove, Quantity::TopWidth, Quantity::EtchFactor};
constexpr std::array kPairCoatedDimensions{
    Quantity::Width,         Quantity::Spacing,       Quantity::Height,      Quantity::Thickness,
    Quantity::MaskThickness, Quantity::MaskOverTrace, Quantity::MaskOnSides, Quantity::MaskEr,
    Quantity::MaskTand,      Quantity::TopWidth,      Quantity::EtchFactor};
constexpr std::array kBroadsideDimensions{
    Quantity::Width,       Quantity::Spacing, Quantity::Height,   Quantity::Thickness,
    Quantity::HeightAbove, Quantity::Offset,  Quantity::TopWidth, Quantity::EtchFactor};
constexpr std::array kPairCoplanarDimensions{
    Quantity::Width,     Quantity::Spacing,     Quantity::Gap,      Quantity::Height,
    Quantity::Thickness, Quantity::GroundWidth, Quantity::TopWidth, Quantity::EtchFactor};
constexpr std::array kCoaxDimensions{Quantity::Diameter, Quantity::OuterDiameter};
constexpr std::array kWireDimensions{Quantity::Diameter, Quantity::Height};
constexpr std::array kTwinWireDimensions{Quantity::Diameter, Quantity::Spacing,
                                         Quantity::SleeveThickness, Quantity::SleeveEr,
                                         Quantity::SleeveTand};
constexpr std::array kSlotLineDimensions{Quantity::Gap, Quantity::Height};

const std::array<FieldKind, 16> kFieldKinds{{
    {"microstrip", SectionKind::Microstrip, LineType::Microstrip, kMicrostripDimensions,
     SolvedDimension::Width},
    {"stripline", SectionKind::Stripline, LineType::Stripline, kStriplineDimensions,
     SolvedDimension::Width},
    {"cpw", SectionKind::Cpw, LineType::Cpw, kCoplanarDimensions, SolvedDimension::Gap},
    {"gcpw", SectionKind::GroundedCpw, LineType::GroundedCpw, kCoplanarDimensions,
     SolvedDimension::Gap},
    {"coated-microstrip", SectionKind::CoatedMicrostrip, LineType::Microstrip, kCoatedDimensions,
     SolvedDimension::Width},
    {"embedded-microstrip", SectionKind::EmbeddedMicrostrip, LineType::Microstrip,
     kEmbeddedDimensions, SolvedDimension::Width},
    {"diff-microstrip", SectionKind::DiffMicrostrip, LineType::Microstrip,
     kPairMicrostripDimensions, SolvedDimension::Width},
    {"diff-stripline", SectionKind::DiffStripline, LineType::Stripline, kPairStriplineDimensions,
     SolvedDimension::Width},
    {"diff-coated-microstrip", SectionKind::DiffCoatedMicrostrip, LineType::Microstrip,
     kPairCoatedDimensions, SolvedDimension::Width},
    {"broadside-stripline", SectionKind::BroadsideStripline, LineType::Stripline,
     kBroadsideDimensions, SolvedDimension::Width},
    {"diff-cpw", SectionKind::DiffCpw, LineType::Cpw, kPairCoplanarDimensions,
     SolvedDimension::Width},
    {"diff-gcpw", SectionKind::DiffGroundedCpw, LineType::GroundedCpw, kPairCoplanarDimensions,
     SolvedDimension::Width},
    {"coax", SectionKind::Coax, LineType::Microstrip, kCoaxDimensions, SolvedDimension::Diameter},
    {"wire", SectionKind::Wire, LineType::Microstrip, kWireDimensions, SolvedDimension::Diameter},
    {"twin-wire", SectionKind::TwinWire, LineType::Microstrip, kTwinWireDimensions,
     SolvedDimension::Diameter},
    {"slotline", std::nullopt, LineType::SlotLine, kSlotLineDimensions, SolvedDimension::Gap},
}};

// The names in the order of the table.
constexpr std::array<std::string_view, 16> kFieldKindNames{"microstrip",
                                                           "stripline",
                                                           "cpw",
                                                           "gcpw",
                                                           "coated-microstrip",
                                                           "embedded-microstrip",
                                                           "diff-microstrip",
                                                           "diff-stripline",
                                                           "diff-coated-microstrip",
                                                           "broadside-stripline",
                                                           "diff-cpw",
                                                           "diff-gcpw",
                                                           "coax",
                                                           "wire",
                                                           "twin-wire",
                                                           "slotline"};

// A typical liquid photo-imageable solder mask.
constexpr double kMaskThicknessMicrometres = 25;
constexpr double kMaskEr = 3.5;
constexpr double kMaskTand = 0.02;
constexpr double kMetresPerMicrometre = 1e-6;
// A PTFE wire insulation.
constexpr double kSleeveEr = 2.1;
constexpr double kSleeveTand = 0.0002;
// A round wire's default diameter is the default strip width; a coaxial
// shield's is this multiple of it, near 50 ohm in PTFE.
constexpr double kShieldOverWire = 3.3;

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
    case SolvedDimension::Diameter: return Quantity::Diameter;
    case SolvedDimension::Spacing: break;
  }
  return Quantity::Spacing;
}

std::optional<fields::SolvedDimension> SolvedDimensionNamed(std::string_view name) {
  for (const SolvedDimension dimension : {SolvedDimension::Width, SolvedDimension::Gap,
                                          SolvedDimension::Spacing, SolvedDimension::Diameter}) {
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
    case Quantity::Diameter: return DefaultValue(kind.lineType, Quantity::Width);
    case Quantity::OuterDiameter: {
      QuantityValue outer = DefaultValue(kind.lineType, Quantity::Width).value();
      outer.base *= kShieldOverWire;
      outer.typed *= kShieldOverWire;
      return outer;
    }
    case Quantity::CoverHeight: return DefaultValue(kind.lineType, Quantity::Height);
    case Quantity::CoverEr: return DefaultValue(kind.lineType, Quantity::Er);
    case Quantity::CoverTand: return DefaultValue(kind.lineType, Quantity::Tand);
    case Quantity::Offset:
    case Quantity::SleeveThickness:
      return Typical(0, DefaultUnit(kind.lineType, Quantity::Width), 1);
    case Quantity::SleeveEr: return Typical(kSleeveEr, linecalc::kNoUnitSelected, 1);
    case Quantity::SleeveTand: return Typical(kSleeveTand, linecalc::kNoUnitSelected, 1);
    case Quantity::HeightAbove:
    case Quantity::GroundWidth:
    case Quantity::TopWidth:
    case Quantity::EtchFactor:
    case Quantity::MaskOverTrace:
    case Quantity::MaskOnSides: return std::nullopt;
    default: break;
  }
  return DefaultValue(kind.lineType, quantity);
}

}  // namespace pravelt_cli
