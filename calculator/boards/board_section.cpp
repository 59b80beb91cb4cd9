#include "calculator/boards/board.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "calculator/boards/board_surfaces.h"

namespace linecalc {
namespace {

using fields::SectionKind;
using Kind = BoardLayer::Kind;

// How a kind sits on its signal layer: on the outer surface over a plane,
// buried under the layers toward the surface (embedded), over no plane at
// all (coplanar without ground), or between two planes.
enum class Placement { Outer, Embedded, Unplaned, Inner };

struct KindName {
  std::string_view name;
  SectionKind kind;
  Placement placement;
};

constexpr std::array<KindName, 13> kBoardKinds{{
    {"microstrip", SectionKind::Microstrip, Placement::Outer},
    {"coated-microstrip", SectionKind::CoatedMicrostrip, Placement::Outer},
    {"diff-microstrip", SectionKind::DiffMicrostrip, Placement::Outer},
    {"diff-coated-microstrip", SectionKind::DiffCoatedMicrostrip, Placement::Outer},
    {"embedded-microstrip", SectionKind::Microstrip, Placement::Embedded},
    {"diff-embedded-microstrip", SectionKind::DiffMicrostrip, Placement::Embedded},
    {"cpw", SectionKind::Cpw, Placement::Unplaned},
    {"diff-cpw", SectionKind::DiffCpw, Placement::Unplaned},
    {"gcpw", SectionKind::GroundedCpw, Placement::Outer},
    {"diff-gcpw", SectionKind::DiffGroundedCpw, Placement::Outer},
    {"stripline", SectionKind::Stripline, Placement::Inner},
    {"diff-stripline", SectionKind::DiffStripline, Placement::Inner},
    {"broadside-stripline", SectionKind::BroadsideStripline, Placement::Inner},
}};

const KindName& BoardKind(const std::string& name) {
  for (const KindName& entry : kBoardKinds)
    if (entry.name == name) return entry;
  std::string names;
  for (const KindName& entry : kBoardKinds)
    names += (names.empty() ? "" : ", ") + std::string(entry.name);
  throw BoardError("structure: \"kind\" must be one of " + names + "; found \"" + name + "\"");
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
    slabs.push_back(Slab(layers[k].thickness, fill.er, fill.tand, fill.lossModel));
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

// The copper layer's roughness on every conductor of the section (the
// traces and the coplanar grounds beside them, all on that layer).
void RoughenTraces(fields::CrossSection& section, const BoardLayer& copper) {
  for (fields::Conductor& conductor : section.conductors)
    conductor.roughness = TraceRoughness(copper.roughness);
}

// The slabs over an embedded line, bottom first: its own copper layer
// and every layer up to the board's surface (the copper layers filled with
// the dielectric over them), and a solder mask lying flat on the surface.
std::vector<fields::Layer> Cover(const std::vector<BoardLayer>& layers, std::size_t signal,
                                 const std::optional<SolderMask>& mask) {
  std::vector<fields::Layer> cover = Slabs(layers, 0, signal);
  if (mask) cover.push_back(Slab(mask->thickness, mask->er, mask->tand, mask->lossModel));
  return cover;
}

// A line on the side of `signal` away from `plane` (layers listed from that
// side): on the surface, or under the layers toward it when embedded.
fields::CrossSection Outer(const std::vector<BoardLayer>& layers, std::size_t signal,
                           std::size_t plane, const KindName& kind, fields::LineDimensions d,
                           const std::optional<SolderMask>& mask) {
  const bool embedded = kind.placement == Placement::Embedded;
  if (embedded && signal == 0) {
    throw BoardError("structure: " + std::string(kind.name) + " needs layers over \"" +
                     layers[signal].name + "\"; on an outer layer it is a microstrip");
  }
  if (!embedded && signal > 0) {
    throw BoardError("structure: \"" + layers[signal].name +
                     "\" has layers on its outer side and no plane there (an "
                     "embedded-microstrip or diff-embedded-microstrip)");
  }
  if (plane == signal + 1)
    throw BoardError("structure: no dielectric between \"" + layers[signal].name +
                     "\" and its plane");
  d.height = Thickness(layers, signal + 1, plane - 1);
  std::vector<fields::Layer> slabs = Slabs(layers, signal + 1, plane - 1);
  d.er = slabs.front().er;
  fields::CrossSection section = WithSlabs(fields::BuildSection(kind.kind, d), std::move(slabs));
  RoughenTraces(section, layers[signal]);
  section.bottomMetal.roughness = PlaneFaceRoughness(layers[plane].roughness, true);
  if (embedded) {
    const std::vector<fields::Layer> cover = Cover(layers, signal, mask);
    section.layers.insert(section.layers.end(), cover.begin(), cover.end());
  } else if (mask && (kind.kind == SectionKind::CoatedMicrostrip ||
                      kind.kind == SectionKind::DiffCoatedMicrostrip)) {
    GiveMaskModel(section, mask->lossModel);
  }
  return section;
}

// A coplanar line with no plane under it, on the outer layer `signal` = 0:
// the layers below down to the last dielectric are its substrate, the
// planes among them cut away under the line (filled with the dielectric
// over them), and air beyond.
fields::CrossSection Unplaned(const std::vector<BoardLayer>& layers, const KindName& kind,
                              fields::LineDimensions d) {
  std::size_t last = layers.size() - 1;
  while (last > 0 && layers[last].kind != Kind::Dielectric) --last;
  if (last == 0)
    throw BoardError("structure: " + std::string(kind.name) +
                     " needs a dielectric under its strip");
  d.height = Thickness(layers, 1, last);
  std::vector<fields::Layer> slabs = Slabs(layers, 1, last);
  d.er = slabs.front().er;
  fields::CrossSection section = WithSlabs(fields::BuildSection(kind.kind, d), std::move(slabs));
  RoughenTraces(section, layers[0]);
  return section;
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
  fields::CrossSection section = WithSlabs(fields::BuildSection(kind, d), std::move(slabs));
  RoughenTraces(section, layers[signal]);
  if (kind == SectionKind::BroadsideStripline) {
    // The lower strip lies below the upper one's bottom face, on its own layer.
    const BoardLayer& lower = layers[NextSignalBelow(layers, signal)];
    for (fields::Conductor& conductor : section.conductors) {
      if (conductor.y < stripBottom) conductor.roughness = TraceRoughness(lower.roughness);
    }
  }
  section.bottomMetal.roughness = PlaneFaceRoughness(layers[below].roughness, true);
  section.topMetal.roughness = PlaneFaceRoughness(layers[above].roughness, false);
  return section;
}

}  // namespace

fields::SectionKind BoardSectionKind(const Board& board, const BoardStructure& structure) {
  const KindName& entry = BoardKind(structure.kind);
  if (!board.mask || entry.placement != Placement::Outer) return entry.kind;
  if (entry.kind == SectionKind::Microstrip) return SectionKind::CoatedMicrostrip;
  if (entry.kind == SectionKind::DiffMicrostrip) return SectionKind::DiffCoatedMicrostrip;
  return entry.kind;
}

fields::CrossSection BuildBoardSection(const Board& board, const BoardStructure& structure) {
  const KindName& named = BoardKind(structure.kind);
  const KindName kind{named.name, BoardSectionKind(board, structure), named.placement};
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
  const std::size_t last = layers.size() - 1;
  if (kind.placement == Placement::Unplaned) {
    if (signal != 0 && signal != last) {
      throw BoardError("structure: " + structure.kind + " needs an outer signal layer; \"" +
                       structure.layer + "\" lies inside the board");
    }
    if (signal == last) layers = UpsideDown(std::move(layers));
    return Unplaned(layers, kind, d);
  }
  const std::optional<std::size_t> above =
      Reference(layers, signal, true, structure.referenceAbove);
  const std::optional<std::size_t> below =
      Reference(layers, signal, false, structure.referenceBelow);
  if (kind.placement == Placement::Inner) {
    if (!above || !below) {
      throw BoardError("structure: " + structure.kind + " needs a plane above and below \"" +
                       structure.layer + "\"");
    }
    return Inner(layers, signal, *above, *below, kind.kind, d);
  }
  if (above && below) {
    throw BoardError("structure: " + structure.kind + " needs an outer signal layer; \"" +
                     structure.layer + "\" lies between planes (a stripline)");
  }
  if (!above && !below)
    throw BoardError("structure: no plane above or below \"" + structure.layer + "\"");
  if (above) {  // the plane above: solved upside down
    layers = UpsideDown(std::move(layers));
    return Outer(layers, last - signal, last - *above, kind, d, board.mask);
  }
  return Outer(layers, signal, *below, kind, d, board.mask);
}

}  // namespace linecalc
