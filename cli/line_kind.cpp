#include "cli/line_kind.h"

#include <algorithm>
#include <array>
#include <vector>

#include "calculator/lines/engine_calls.h"
#include "calculator/lines/field_sets.h"

namespace pravelt_cli {
namespace {

using linecalc::LineDims;

// The quantity that a member of the calculator's line dimensions holds.
constexpr Quantity DimensionQuantity(double LineDims::*member) {
  if (member == &LineDims::W) return Quantity::Width;
  if (member == &LineDims::G) return Quantity::Gap;
  if (member == &LineDims::H) return Quantity::Height;
  return Quantity::Thickness;
}

constexpr Quantity SolvedQuantity(LineType type) {
  return DimensionQuantity(linecalc::SynthesisedDimension(type));
}

constexpr std::array<LineKind, linecalc::kLineTypeCount> kKinds{{
    {LineType::Microstrip, "microstrip", "Microstrip", "M", SolvedQuantity(LineType::Microstrip)},
    {LineType::Stripline, "stripline", "Stripline", "Sp", SolvedQuantity(LineType::Stripline)},
    {LineType::Cpw, "cpw", "Coplanar waveguide", "C", SolvedQuantity(LineType::Cpw)},
    {LineType::GroundedCpw, "gcpw", "Grounded coplanar waveguide", "Cg",
     SolvedQuantity(LineType::GroundedCpw)},
    {LineType::SlotLine, "slotline", "Slot line", "Sl", SolvedQuantity(LineType::SlotLine)},
}};

constexpr std::array<std::string_view, linecalc::kLineTypeCount> kNames{
    kKinds[0].name, kKinds[1].name, kKinds[2].name, kKinds[3].name, kKinds[4].name};

// The dimensions of every line type, taken from the window's dimension
// fields once.
using DimensionLists = std::array<std::vector<Quantity>, linecalc::kLineTypeCount>;

const DimensionLists& AllDimensions() {
  static const DimensionLists lists = [] {
    DimensionLists made;
    for (const LineKind& kind : kKinds) {
      for (const linecalc::DimensionField& field : linecalc::PhysicalFieldSet(kind.type)) {
        made[static_cast<std::size_t>(kind.type)].push_back(DimensionQuantity(field.target));
      }
    }
    return made;
  }();
  return lists;
}

}  // namespace

const LineKind& KindOf(LineType type) { return kKinds[static_cast<std::size_t>(type)]; }

std::span<const Quantity> DimensionsOf(LineType type) {
  return AllDimensions()[static_cast<std::size_t>(type)];
}

std::optional<LineType> FindLineType(std::string_view name) {
  for (const LineKind& kind : kKinds) {
    if (kind.name == name) return kind.type;
  }
  return std::nullopt;
}

std::span<const std::string_view> LineTypeNames() { return kNames; }

bool HasDimension(LineType type, Quantity quantity) {
  const std::span<const Quantity> dimensions = DimensionsOf(type);
  return std::find(dimensions.begin(), dimensions.end(), quantity) != dimensions.end();
}

}  // namespace pravelt_cli
