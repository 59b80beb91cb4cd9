#include "cli/line_kind.h"

#include <algorithm>
#include <array>

namespace pravelt_cli {
namespace {

constexpr std::array kStripDimensions{Quantity::Width, Quantity::Height, Quantity::Thickness};
constexpr std::array kCoplanarDimensions{Quantity::Width, Quantity::Gap, Quantity::Height,
                                         Quantity::Thickness};
// The slot line has no thickness of its own: the engine always receives 0.
constexpr std::array kSlotDimensions{Quantity::Gap, Quantity::Height};

constexpr std::array<LineKind, zolmer::kLineTypeCount> kKinds{{
    {LineType::Microstrip, "microstrip", "Microstrip", "M", kStripDimensions, Quantity::Width},
    {LineType::Stripline, "stripline", "Stripline", "Sp", kStripDimensions, Quantity::Width},
    {LineType::Cpw, "cpw", "Coplanar waveguide", "C", kCoplanarDimensions, Quantity::Gap},
    {LineType::GroundedCpw, "gcpw", "Grounded coplanar waveguide", "Cg", kCoplanarDimensions,
     Quantity::Gap},
    {LineType::SlotLine, "slotline", "Slot line", "Sl", kSlotDimensions, Quantity::Gap},
}};

constexpr std::array<std::string_view, zolmer::kLineTypeCount> kNames{
    kKinds[0].name, kKinds[1].name, kKinds[2].name, kKinds[3].name, kKinds[4].name};

}  // namespace

const LineKind& KindOf(LineType type) { return kKinds[static_cast<std::size_t>(type)]; }

std::optional<LineType> FindLineType(std::string_view name) {
  for (const LineKind& kind : kKinds) {
    if (kind.name == name) return kind.type;
  }
  return std::nullopt;
}

std::span<const std::string_view> LineTypeNames() { return kNames; }

bool HasDimension(LineType type, Quantity quantity) {
  const std::span<const Quantity> dimensions = KindOf(type).dimensions;
  return std::find(dimensions.begin(), dimensions.end(), quantity) != dimensions.end();
}

}  // namespace pravelt_cli
