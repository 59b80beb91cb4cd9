#include "calculator/boards/board.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace linecalc {
namespace {

using fields::SectionKind;
using Kind = BoardLayer::Kind;

struct KindName {
  std::string_view name;
  SectionKind kind;
};

constexpr std::array<KindName, 9> kBoardKinds{{
    {"microstrip", SectionKind::Microstrip},
    {"coated-microstrip", SectionKind::CoatedMicrostrip},
    {"diff-microstrip", SectionKind::DiffMicrostrip},
    {"diff-coated-microstrip", SectionKind::DiffCoatedMicrostrip},
    {"gcpw", SectionKind::GroundedCpw},
    {"diff-gcpw", SectionKind::DiffGroundedCpw},
    {"stripline", SectionKind::Stripline},
    {"diff-stripline", SectionKind::DiffStripline},
    {"broadside-stripline", SectionKind::BroadsideStripline},
}};

bool IsInner(SectionKind kind) {
  return kind == SectionKind::Stripline || kind == SectionKind::DiffStripline ||
         kind == SectionKind::BroadsideStripline;
}

std::size_t LayerNamed(const std::vector<BoardLayer>& layers, const std::string& name,
                       const char* what) {
  for (std::size_t index = 0; index < layers.size(); ++index) {
    if (layers[index].kind != Kind::Dielectric && layers[index].name == name) return index;
  }
  throw BoardError("structure: " + std::string(what) + " \"" + name +
                   "\" is not a copper layer of the board");
}

// The plane a structure refers to on one side of `from`: the named one or
// the nearest; nothing when there is none.
std::optional<std::size_t> Reference(const std::vector<BoardLayer>& layers, std::size_t from,
                                     bool above, const std::optional<std::string>& name) {
  if (name) {
    const std::size_t index = LayerNamed(layers, *name, "reference");
    if (layers[index].kind != Kind::Plane)
      throw BoardError("structure: reference \"" + *name + "\" is not a plane");
    if ((index < from) != above) {
      throw BoardError("structure: reference \"" + *name + "\" is not " +
                       (above ? "above" : "below") + " the signal layer");
    }
    return index;
  }
  for (std::size_t k = 1; k <= layers.size(); ++k) {
    if (above ? k > from : from + k >= layers.size()) break;
    const std::size_t index = above ? from - k : from + k;
    if (layers[index].kind == Kind::Plane) return index;
  }
  return std::nullopt;
}

// The dielectric that fills a copper layer: the nearest one above it, else
// the nearest one below.
const BoardLayer& Filling(const std::vector<BoardLayer>& layers, std::size_t copper) {
  for (std::size_t k = copper; k-- > 0;) {
    if (layers[k].kind == Kind::Dielectric) return layers[k];
  }
  for (std::size_t k = copper + 1; k < layers.size(); ++k) {
    if (layers[k].kind == Kind::Dielectric) return layers[k];
  }
  throw BoardError("board: it has no dielectric layer");
}

// The layers from `top` to `bottom` (top > bottom in the list's order:
// indices top < bottom), bottom first, as the solver's slabs.
std::vector<fields::Layer> Slabs(const std::vector<BoardLayer>& layers, std::size_t top,
                                 std::size_t bottom) {
  std::vector<fields::Layer> slabs;
  for (std::size_t k = bottom + 1; k-- > top;) {
    const BoardLayer& fill = layers[k].kind == Kind::Dielectric ? layers[k] : Filling(layers, k);
    slabs.push_back({layers[k].thickness, fill.er, fill.tand});
  }
  return slabs;
}

double Thickness(const std::vector<BoardLayer>& layers, std::size_t top, std::size_t bottom) {
  double sum = 0;
  for (std::size_t k = top; k <= bottom; ++k) sum += layers[k].thickness;
  return sum;
}

// The next signal layer below `from`, for a broadside pair.
std::size_t NextSignalBelow(const std::vector<BoardLayer>& layers, std::size_t from) {
  for (std::size_t k = from + 1; k < layers.size(); ++k) {
    if (layers[k].kind == Kind::Plane) break;
    if (layers[k].kind == Kind::Signal) return k;
  }
  throw BoardError("structure: broadside-stripline needs a second signal layer below \"" +
                   layers[from].name + "\" before the next plane");
}

fields::CrossSection WithSlabs(fields::CrossSection section, std::vector<fields::Layer> slabs) {
  section.layers.erase(section.layers.begin());
  section.layers.insert(section.layers.begin(), slabs.begin(), slabs.end());
  return section;
}

fields::CrossSection Outer(const std::vector<BoardLayer>& layers, std::size_t signal,
                           std::size_t plane, SectionKind kind, fields::LineDimensions d) {
  if (signal > 0) {
    throw BoardError("structure: \"" + layers[signal].name +
                     "\" has layers on its outer side and no plane there (an embedded "
                     "microstrip, which a board does not describe yet)");
  }
  if (plane == signal + 1)
    throw BoardError("structure: no dielectric between \"" + layers[signal].name +
                     "\" and its plane");
  d.height = Thickness(layers, signal + 1, plane - 1);
  std::vector<fields::Layer> slabs = Slabs(layers, signal + 1, plane - 1);
  d.er = slabs.front().er;
  return WithSlabs(fields::BuildSection(kind, d), std::move(slabs));
}

fields::CrossSection Inner(const std::vector<BoardLayer>& layers, std::size_t signal,
                           std::size_t above, std::size_t below, SectionKind kind,
                           fields::LineDimensions d) {
  std::vector<fields::Layer> slabs = Slabs(layers, above + 1, below - 1);
  d.er = slabs.front().er;
  const double stripBottom = Thickness(layers, signal + 1, below - 1);
  const double total = Thickness(layers, above + 1, below - 1);
  if (kind == SectionKind::BroadsideStripline) {
    const std::size_t lower = NextSignalBelow(layers, signal);
    if (lower >= below)
      throw BoardError("structure: the second signal layer lies beyond the reference plane");
    d.height = Thickness(layers, lower + 1, below - 1);
    d.spacing = stripBottom - d.height - d.thickness;
    d.heightAbove = total - stripBottom - d.thickness;
  } else {
    d.height = total - d.thickness;
    d.heightAbove = total - stripBottom - d.thickness;
  }
  return WithSlabs(fields::BuildSection(kind, d), std::move(slabs));
}

}  // namespace

fields::SectionKind BoardSectionKind(const Board& board, const BoardStructure& structure) {
  for (const KindName& entry : kBoardKinds) {
    if (entry.name != structure.kind) continue;
    if (!board.mask) return entry.kind;
    if (entry.kind == SectionKind::Microstrip) return SectionKind::CoatedMicrostrip;
    if (entry.kind == SectionKind::DiffMicrostrip) return SectionKind::DiffCoatedMicrostrip;
    return entry.kind;
  }
  throw BoardError(
      "structure: \"kind\" must be one of microstrip, coated-microstrip, "
      "diff-microstrip, diff-coated-microstrip, gcpw, diff-gcpw, stripline, "
      "diff-stripline, broadside-stripline; found \"" +
      structure.kind + "\"");
}

fields::CrossSection BuildBoardSection(const Board& board, const BoardStructure& structure) {
  const SectionKind kind = BoardSectionKind(board, structure);
  std::vector<BoardLayer> layers = board.layers;
  const std::size_t signal = LayerNamed(layers, structure.layer, "layer");
  if (layers[signal].kind != Kind::Signal)
    throw BoardError("structure: layer \"" + structure.layer + "\" is a plane, not a signal layer");
  fields::LineDimensions d = structure.dimensions;
  d.thickness = layers[signal].thickness;
  if (board.mask) {
    d.maskThickness = board.mask->thickness;
    d.maskEr = board.mask->er;
    d.maskTand = board.mask->tand;
  }
  const std::optional<std::size_t> above =
      Reference(layers, signal, true, structure.referenceAbove);
  const std::optional<std::size_t> below =
      Reference(layers, signal, false, structure.referenceBelow);
  if (IsInner(kind)) {
    if (!above || !below) {
      throw BoardError("structure: " + structure.kind + " needs a plane above and below \"" +
                       structure.layer + "\"");
    }
    return Inner(layers, signal, *above, *below, kind, d);
  }
  if (above && below) {
    throw BoardError("structure: " + structure.kind + " needs an outer signal layer; \"" +
                     structure.layer + "\" lies between planes (a stripline)");
  }
  if (!above && !below)
    throw BoardError("structure: no plane above or below \"" + structure.layer + "\"");
  if (above) {  // the bottom outer layer: solved upside down
    std::reverse(layers.begin(), layers.end());
    const std::size_t last = layers.size() - 1;
    return Outer(layers, last - signal, last - *above, kind, d);
  }
  return Outer(layers, signal, *below, kind, d);
}

}  // namespace linecalc
