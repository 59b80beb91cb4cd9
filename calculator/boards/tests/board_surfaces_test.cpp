// A board's dielectric loss models and copper roughness: read from and
// written to the board file, and carried into the structure's
// cross-section.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "calculator/boards/board.h"
#include "calculator/boards/board_json.h"
#include "calculator/boards/tests/file_refusals.h"

namespace linecalc {
namespace {

using Kind = BoardLayer::Kind;
using fields::DielectricModel;
using fields::RoughnessModel;

// A Hammerstad surface whose rms (in um) tells which setting arrived.
fields::Roughness Marked(double micrometres) {
  return {RoughnessModel::HammerstadBekkadal, micrometres * 1e-6};
}

double Mark(const std::optional<fields::Roughness>& surface) {
  return surface ? surface->rms * 1e6 : 0;
}

BoardLayer CopperLayer(Kind kind, const char* name, CopperRoughness roughness = {}) {
  BoardLayer layer{kind, name, 35e-6};
  layer.roughness = std::move(roughness);
  return layer;
}

BoardLayer DielectricLayer(double thickness, double er, DielectricLossModel loss = {}) {
  BoardLayer layer{Kind::Dielectric, "", thickness, er, 0.01};
  layer.lossModel = loss;
  return layer;
}

const DielectricLossModel kWideband{DielectricModel::DjordjevicSarkar, 2e9};

BoardStructure StructureOn(const char* kind, const char* layer) {
  BoardStructure structure;
  structure.kind = kind;
  structure.layer = layer;
  structure.dimensions.width = 0.15e-3;
  structure.dimensions.spacing = 0.2e-3;
  return structure;
}

// L1 signal, L2 plane, L3 and L4 signal, L5 plane, L6 signal; every copper
// layer's faces marked apart (faces n, top n + 0.1, bottom n + 0.2 um for
// Ln, L3 and L6 without their own top and bottom) and the dielectrics'
// models by their er.
Board MarkedBoard() {
  const auto marked = [](double n, bool split) {
    CopperRoughness roughness{Marked(n)};
    if (split) {
      roughness.top = Marked(n + 0.1);
      roughness.bottom = Marked(n + 0.2);
    }
    return roughness;
  };
  return Board{
      {CopperLayer(Kind::Signal, "L1", marked(1, true)), DielectricLayer(0.1e-3, 3.1, kWideband),
       CopperLayer(Kind::Plane, "L2", marked(2, true)), DielectricLayer(0.2e-3, 3.2),
       CopperLayer(Kind::Signal, "L3", marked(3, false)), DielectricLayer(0.3e-3, 3.3, kWideband),
       CopperLayer(Kind::Signal, "L4", marked(4, true)), DielectricLayer(0.2e-3, 3.4),
       CopperLayer(Kind::Plane, "L5", marked(5, true)), DielectricLayer(0.1e-3, 3.5, kWideband),
       CopperLayer(Kind::Signal, "L6", marked(6, false))}};
}

TEST(BoardSurfaces, TheCrossSectionCarriesTheLayersModelsAndRoughness) {
  struct Case {
    const char* kind;
    const char* layer;
    // Each conductor's top, bottom and sides marks, bottom strip first.
    std::vector<std::array<double, 3>> conductors;
    double bottomPlane, topPlane;  // the planes' faces toward the line
  };
  const std::vector<Case> cases{
      // L1 over L2: L1's faces as they are, L2's top face.
      {"microstrip", "L1", {{1.1, 1.2, 1}}, 2.1, 0},
      // L6 under L5, solved upside down: L6 has no split, L5's bottom face
      // turns toward it.
      {"microstrip", "L6", {{6, 6, 6}}, 5.2, 0},
      {"stripline", "L3", {{3, 3, 3}}, 5.1, 2.2},
      {"diff-stripline", "L4", {{4.1, 4.2, 4}, {4.1, 4.2, 4}}, 5.1, 2.2},
      // The lower strip on L4, the upper on L3.
      {"broadside-stripline", "L3", {{4.1, 4.2, 4}, {3, 3, 3}}, 5.1, 2.2},
  };
  for (const Case& c : cases) {
    const fields::CrossSection section =
        BuildBoardSection(MarkedBoard(), StructureOn(c.kind, c.layer));
    std::vector<fields::Conductor> conductors = section.conductors;
    std::stable_sort(conductors.begin(), conductors.end(),
                     [](const auto& a, const auto& b) { return a.y < b.y; });
    ASSERT_EQ(conductors.size(), c.conductors.size()) << c.kind;
    for (std::size_t k = 0; k < conductors.size(); ++k) {
      const fields::ConductorRoughness& r = conductors[k].roughness;
      const std::array marks{Mark(r.top), Mark(r.bottom), Mark(r.sides)};
      for (std::size_t face = 0; face < marks.size(); ++face) {
        EXPECT_NEAR(marks[face], c.conductors[k][face], 1e-9)
            << c.kind << " on " << c.layer << ", conductor " << k << ", face " << face;
      }
    }
    EXPECT_DOUBLE_EQ(Mark(section.bottomMetal.roughness), c.bottomPlane) << c.kind;
    EXPECT_DOUBLE_EQ(Mark(section.topMetal.roughness), c.topPlane) << c.kind;
  }

  // Between L2 and L5 the slabs, bottom first, with the dielectrics'
  // models; L4's copper is filled with the wideband prepreg over it.
  const fields::CrossSection stripline =
      BuildBoardSection(MarkedBoard(), StructureOn("stripline", "L3"));
  ASSERT_EQ(stripline.layers.size(), 5U);
  for (const fields::Layer& slab : stripline.layers) {
    const bool wideband = slab.er == 3.3;
    EXPECT_EQ(slab.model, wideband ? kWideband.model : std::nullopt) << slab.er;
    EXPECT_EQ(slab.referenceFrequency, wideband ? kWideband.referenceFrequency : std::nullopt);
  }
  EXPECT_EQ(stripline.layers[1].er, 3.3);  // L4's copper
}

TEST(BoardSurfaces, AnEmbeddedLinesCoverCarriesTheMasksModel) {
  Board board{{CopperLayer(Kind::Signal, "L1"), DielectricLayer(0.1e-3, 3.1),
               CopperLayer(Kind::Signal, "L2", {Marked(7)}),
               DielectricLayer(0.2e-3, 3.2, kWideband), CopperLayer(Kind::Plane, "L3")}};
  board.mask = SolderMask{20e-6, 3.6, 0.02, kWideband};
  const fields::CrossSection section =
      BuildBoardSection(board, StructureOn("embedded-microstrip", "L2"));
  EXPECT_EQ(section.layers.front().model, DielectricModel::DjordjevicSarkar);
  EXPECT_EQ(section.layers.back().er, 3.6);
  EXPECT_EQ(section.layers.back().referenceFrequency, 2e9);
  EXPECT_EQ(section.layers[section.layers.size() - 2].model, std::nullopt);
  EXPECT_DOUBLE_EQ(Mark(section.conductors.front().roughness.sides), 7);
  EXPECT_FALSE(section.bottomMetal.roughness.has_value());  // L3 has none
}

// A microstrip under the mask: the mask's layer and blocks, or the
// coating that follows an etched strip, carry the mask's model; the
// substrate keeps its own (none).
TEST(BoardSurfaces, ACoatedLinesMaskCarriesTheMasksModel) {
  Board board{{CopperLayer(Kind::Signal, "L1"), DielectricLayer(0.1e-3, 3.1),
               CopperLayer(Kind::Plane, "L2")}};
  board.mask = SolderMask{20e-6, 3.6, 0.02, kWideband};
  BoardStructure etched = StructureOn("microstrip", "L1");
  etched.dimensions.topWidth = 0.8 * etched.dimensions.width;
  const fields::CrossSection flat = BuildBoardSection(board, StructureOn("diff-microstrip", "L1"));
  const fields::CrossSection coated = BuildBoardSection(board, etched);
  EXPECT_EQ(flat.layers.front().model, std::nullopt);
  EXPECT_EQ(flat.layers.back().er, 3.6);
  EXPECT_EQ(flat.layers.back().model, DielectricModel::DjordjevicSarkar);
  ASSERT_EQ(flat.blocks.size(), 2u);
  for (const fields::DielectricBlock& block : flat.blocks) EXPECT_EQ(block.referenceFrequency, 2e9);
  ASSERT_TRUE(coated.coating.has_value());
  EXPECT_EQ(coated.coating->model, DielectricModel::DjordjevicSarkar);
  EXPECT_EQ(coated.coating->referenceFrequency, 2e9);
  EXPECT_EQ(coated.layers.back().model, std::nullopt);
}

// A file in the format from before the loss keys.
constexpr const char* kPlainFile = R"({
  "unit": "mm",
  "board": {
    "layers": [
      {"type": "signal", "name": "L1", "thickness": 0.035},
      {"type": "dielectric", "thickness": 0.2, "er": 4.3, "tand": 0.02},
      {"type": "plane", "name": "L2", "thickness": 0.035}
    ],
    "solder_mask": {"thickness": 0.025, "er": 3.5, "tand": 0.02}
  },
  "structure": {"kind": "microstrip", "layer": "L1", "width": 0.3}
}
)";

TEST(BoardSurfaces, AFileWithoutTheKeysLeavesThemUnsetAndWritesBackUnchanged) {
  const BoardFile file = ReadBoardFile(kPlainFile);
  for (const BoardLayer& layer : file.board.layers) {
    EXPECT_EQ(layer.lossModel, DielectricLossModel{});
    EXPECT_EQ(layer.roughness, CopperRoughness{});
  }
  EXPECT_EQ(file.board.mask->lossModel, DielectricLossModel{});
  EXPECT_EQ(WriteBoardFile(file), kPlainFile);
}

TEST(BoardSurfaces, TheKeysWriteAndReadBack) {
  BoardFile file;
  file.unit = 0;  // um
  file.board = MarkedBoard();
  file.board.layers[0].roughness = {fields::Roughness{RoughnessModel::Huray, 0, 0.5e-6, 2.1e12},
                                    fields::Roughness{RoughnessModel::Groiss, 0.8e-6},
                                    fields::Roughness{}};
  file.board.layers[2].roughness = {fields::Roughness{RoughnessModel::Huray, 0.6e-6}};
  file.board.layers[3].lossModel = {DielectricModel::Constant};
  file.board.layers[5].lossModel = {DielectricModel::DjordjevicSarkar};
  file.board.mask = SolderMask{20e-6, 3.6, 0.02, kWideband};
  file.structure = StructureOn("stripline", "L3");
  const std::string text = WriteBoardFile(file);
  for (
      const char* written :
      {R"("roughness": {"model": "huray", "nodule_radius": 0.5, "nodules_per_area": 2.1}, )"
       R"("roughness_top": {"model": "groiss", "rms": 0.8}, "roughness_bottom": {"model": "smooth"}})",
       R"("roughness": {"model": "huray", "rms": 0.6}})",
       R"("tand": 0.01, "dielectric_model": "constant"})",
       R"("dielectric_model": "djordjevic-sarkar"})",
       R"("tand": 0.02, "dielectric_model": "djordjevic-sarkar", "reference_frequency": 2.0})"}) {
    EXPECT_NE(text.find(written), std::string::npos) << written << " in\n" << text;
  }
  const BoardFile read = ReadBoardFile(text);
  for (std::size_t k = 0; k < file.board.layers.size(); ++k) {
    EXPECT_EQ(read.board.layers[k].lossModel, file.board.layers[k].lossModel) << k;
    EXPECT_EQ(read.board.layers[k].roughness, file.board.layers[k].roughness) << k;
  }
  EXPECT_EQ(read.board.mask->lossModel, kWideband);
  EXPECT_EQ(WriteBoardFile(read), text);
}

TEST(BoardSurfaces, FrequenciesAndRoughnessTakeTheirUnits) {
  const BoardFile file = ReadBoardFile(R"({"board": {"layers": [
      {"type": "signal", "name": "L1", "thickness": "35um",
       "roughness": {"model": "hammerstad", "rms": "0.02mil"}},
      {"type": "dielectric", "thickness": "0.2mm", "er": 4,
       "dielectric_model": "djordjevic-sarkar", "reference_frequency": "500MHz"},
      {"type": "plane", "name": "L2", "thickness": "35um"}]},
    "structure": {"kind": "microstrip", "layer": "L1", "width": "0.3mm"}})");
  EXPECT_DOUBLE_EQ(file.board.layers[0].roughness.faces->rms, 0.02 * 25.4e-6);
  EXPECT_DOUBLE_EQ(*file.board.layers[1].lossModel.referenceFrequency, 500e6);
}

TEST(BoardSurfaces, ADamagedValueNamesTheLayerAndKey) {
  const auto file = [](const std::string& copperKeys, const std::string& dielectricKeys,
                       const std::string& maskKeys = "") {
    return R"({"unit": "mm", "board": {"layers": [{"type": "signal", "name": "L1", "thickness": 0.035)" +
           copperKeys + R"(}, {"type": "dielectric", "thickness": 0.2, "er": 4)" + dielectricKeys +
           R"(}], "solder_mask": {"thickness": 0.02, "er": 3.5)" + maskKeys +
           R"(}}, "structure": {"kind": "microstrip", "layer": "L1", "width": 0.2}})";
  };
  const std::vector<std::pair<std::string, const char*>> cases{
      {file("", R"(, "dielectric_model": "ds")"),
       R"(board: layer 2: "dielectric_model" must be "constant" or "djordjevic-sarkar", found "ds")"},
      {file("", R"(, "reference_frequency": 1)"),
       R"(board: layer 2: "reference_frequency" belongs to "dielectric_model": "djordjevic-sarkar")"},
      {file("", R"(, "dielectric_model": "djordjevic-sarkar", "reference_frequency": -1)"),
       R"(board: layer 2: "reference_frequency" must be greater than 0)"},
      {file("", R"(, "dielectric_model": "djordjevic-sarkar", "reference_frequency": "1 parsec")"),
       R"(board: layer 2: "reference_frequency" unit "parsec" is unknown)"},
      {file("", R"(, "dielectric_model": "djordjevic-sarkar", "reference_frequency": true)"),
       R"(board: layer 2: "reference_frequency" must be a frequency)"},
      {file("", "", R"(, "dielectric_model": 2)"),
       R"(board: solder_mask: "dielectric_model" must be a text, found the number 2)"},
      {file("", R"(, "roughness": {"model": "smooth"})"),
       R"(board: layer 2: a dielectric has no "roughness")"},
      {file(R"(, "dielectric_model": "constant")", ""),
       R"(board: layer 1: a copper layer has no "dielectric_model")"},
      {file(R"(, "roughness": {"model": "rough"})", ""),
       R"(board: layer 1: "roughness": "model" must be "smooth", "hammerstad", "groiss" or "huray", found "rough")"},
      {file(R"(, "roughness": "huray")", ""), R"(board: layer 1: "roughness": expected an object)"},
      {file(R"(, "roughness_top": {"model": "groiss", "rsm": 0.001})", ""),
       R"(board: layer 1: "roughness_top": unknown key "rsm")"},
      {file(R"(, "roughness_bottom": {"model": "hammerstad"})", ""),
       R"(board: layer 1: "roughness_bottom": "rms" is missing)"},
      {file(R"(, "roughness": {"model": "hammerstad", "rms": 0})", ""),
       R"(board: layer 1: "roughness": "rms" must be greater than 0)"},
      {file(R"(, "roughness": {"model": "smooth", "rms": 0.001})", ""),
       R"(board: layer 1: "roughness": "rms" does not belong to the "smooth" model)"},
      {file(R"(, "roughness": {"model": "groiss", "rms": 0.001, "nodule_radius": 0.001})", ""),
       R"(board: layer 1: "roughness": "nodule_radius" does not belong to the "groiss" model)"},
      {file(R"(, "roughness": {"model": "huray", "rms": 0.001, "nodule_radius": 0.001})", ""),
       R"(board: layer 1: "roughness": give "rms" or "rz", or "nodule_radius" and "nodules_per_area", not both)"},
      {file(R"(, "roughness": {"model": "huray", "nodule_radius": 0.0005})", ""),
       R"(board: layer 1: "roughness": "nodules_per_area" is missing)"},
      {file(R"(, "roughness": {"model": "huray", "nodule_radius": 0.0005, "nodules_per_area": 0})",
            ""),
       R"(board: layer 1: "roughness": "nodules_per_area" must be greater than 0)"},
      {file(R"(, "roughness": {"model": "huray"})", ""),
       R"(board: layer 1: "roughness": "huray" needs "rms" or "rz", or "nodule_radius" and "nodules_per_area")"},
  };
  ExpectRefusals([](const std::string& text) { ReadBoardFile(text); }, cases);
}

}  // namespace
}  // namespace linecalc
