/*
 * Derives from the line catalogue the tables that link line types, their names and the quantities
 * of their dimensions. The kinds and names are built at compile time, the dimension lists on first
 * use because they hold vectors. Lookups by type use the enum's value as the index.
 */
#include "cli/line_kind.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pravelt_cli {
namespace {

using linecalc::kLineCatalog;
using linecalc::kLineTypeCount;
using linecalc::LineDescription;

using KindList = std::array<LineKind, kLineTypeCount>;

// Filled by catalogue position but read by enum value in KindOf, so the catalogue must list the
// types in enum order.
constexpr KindList kKinds = [] {
  KindList kinds{};
  for (std::size_t i = 0; i < kLineTypeCount; ++i) {
    const LineDescription& line = kLineCatalog[i];
    kinds[i] = {line.type, line.name, line.caption, QuantityOf(line.solved)};
  }
  return kinds;
}();

constexpr std::array<std::string_view, kLineTypeCount> kNames = [] {
  std::array<std::string_view, kLineTypeCount> names{};
  for (std::size_t i = 0; i < kLineTypeCount; ++i) names[i] = kLineCatalog[i].name;
  return names;
}();

// The dimensions of every line type as quantities.
using DimensionLists = std::array<std::vector<Quantity>, kLineTypeCount>;

const DimensionLists& AllDimensions() {
  // Built once, even if several threads call first together, and never changed afterwards, so the
  // spans from DimensionsOf stay valid while the program runs.
  static const DimensionLists lists = [] {
    DimensionLists made;
    for (const LineDescription& line : kLineCatalog) {
      for (const linecalc::LineDimension& entry : line.dimensions) {
        made[static_cast<std::size_t>(line.type)].push_back(QuantityOf(entry.dimension));
      }
    }
    return made;
  }();
  return lists;
}

}  // namespace

const LineKind& KindOf(LineType type) { return kKinds[static_cast<std::size_t>(type)]; }

// Inverts QuantityOf by trying each dimension, which keeps the mapping itself in a single switch.
std::optional<linecalc::Dimension> DimensionOf(Quantity quantity) {
  for (const linecalc::DimensionKind& kind : linecalc::kDimensionKinds) {
    if (QuantityOf(kind.dimension) == quantity) return kind.dimension;
  }
  return std::nullopt;
}

std::span<const Quantity> DimensionsOf(LineType type) {
  return AllDimensions()[static_cast<std::size_t>(type)];
}

std::optional<LineType> FindLineType(std::string_view name) {
  return linecalc::LineTypeNamed(name);
}

std::span<const std::string_view> LineTypeNames() { return kNames; }

bool HasDimension(LineType type, Quantity quantity) {
  const std::span<const Quantity> dimensions = DimensionsOf(type);
  return std::find(dimensions.begin(), dimensions.end(), quantity) != dimensions.end();
}

}  // namespace pravelt_cli
