// A stack-up file's loss settings: each layer's, block's and the coating's
// dielectric model and reference frequency, each conductor's roughness for all its faces or per
// face, and bad values refused naming the item and the key.
#include <gtest/gtest.h>

#include <string>

#include "calculator/boards/stackup_file.h"
#include "calculator/boards/tests/file_refusals.h"

namespace linecalc {
namespace {

std::string File(const std::string& layer, const std::string& strip) {
  return R"({"unit": "mm", "layers": [)" + layer + R"(], "conductors": [)" + strip + "]}";
}

const std::string kLayer = R"({"thickness": 0.2, "er": 4.3})";

std::string Strip(const std::string& roughness) {
  return R"({"x": 0, "y": 0.2, "width": 0.3, "thickness": 0.035, "role": "signal", "roughness": )" +
         roughness + "}";
}

TEST(StackupSurfaces, LayerModelsAndFaceRoughnessAreRead) {
  const fields::CrossSection s = ReadStackup(File(
      R"({"thickness": 0.2, "er": 4.3, "tand": 0.02, "dielectric_model": "djordjevic-sarkar",
          "reference_frequency": "2GHz"})",
      Strip(R"({"bottom": {"model": "huray", "rz": "3um"},
                "top": {"model": "huray", "nodule_radius": "0.5um", "nodules_per_area": 2},
                "sides": {"model": "groiss", "rms": 0.001}})")));
  EXPECT_EQ(s.layers[0].model, fields::DielectricModel::DjordjevicSarkar);
  EXPECT_EQ(s.layers[0].referenceFrequency, 2e9);
  const fields::ConductorRoughness& r = s.conductors[0].roughness;
  ASSERT_TRUE(r.bottom && r.top && r.sides);
  EXPECT_EQ(r.bottom->model, fields::RoughnessModel::Huray);
  EXPECT_NEAR(r.bottom->rz, 3e-6, 1e-18);
  EXPECT_EQ(r.bottom->noduleRadius, 0);
  EXPECT_NEAR(r.top->noduleRadius, 0.5e-6, 1e-18);
  EXPECT_NEAR(r.top->nodulesPerArea, 2e12, 1);
  EXPECT_EQ(r.sides->model, fields::RoughnessModel::Groiss);
  EXPECT_NEAR(r.sides->rms, 1e-6, 1e-18);
}

// Dielectric blocks of every shape and the coating take the layer's keys.
TEST(StackupSurfaces, BlocksAndCoatingTakeTheirOwnModel) {
  const std::string model = R"("dielectric_model": "djordjevic-sarkar", "reference_frequency": 3)";
  std::string text = File(kLayer, Strip("{}"));
  text.pop_back();
  text += R"(, "dielectrics": [{"x": 0, "y": 0.2, "width": 0.3, "height": 0.05, "er": 3, )" +
          model +
          R"(}, {"shape": "polygon", "points": [[0, 0.2], [0.1, 0.2], [0, 0.3]], "er": 3, )" +
          model + R"(}, {"shape": "circle", "x": 1, "y": 1, "radius": 0.1, "er": 3, )" + model +
          R"(}, {"x": 0, "y": 0.2, "width": 0.3, "height": 0.05, "er": 3}],
      "coating": {"over_substrate": 0.02, "over_trace": 0.02, "on_sides": 0.02, "er": 3.5, )" +
          model + "}}";
  const fields::CrossSection s = ReadStackup(text);
  ASSERT_EQ(s.blocks.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.blocks[i].model, fields::DielectricModel::DjordjevicSarkar) << i;
    EXPECT_EQ(s.blocks[i].referenceFrequency, 3e9) << i;
  }
  EXPECT_FALSE(s.blocks[3].model || s.blocks[3].referenceFrequency);
  EXPECT_NEAR(s.blocks[2].radius, 0.1e-3, 1e-18);
  ASSERT_TRUE(s.coating);
  EXPECT_EQ(s.coating->model, fields::DielectricModel::DjordjevicSarkar);
  EXPECT_EQ(s.coating->referenceFrequency, 3e9);
}

TEST(StackupSurfaces, OneRoughnessCoversEveryFaceAndOldFilesKeepTheirMeaning) {
  const fields::CrossSection all =
      ReadStackup(File(kLayer, Strip(R"({"model": "hammerstad", "rms": "1um"})")));
  const fields::ConductorRoughness& r = all.conductors[0].roughness;
  ASSERT_TRUE(r.top && r.bottom && r.sides);
  EXPECT_EQ(r.sides->model, fields::RoughnessModel::HammerstadBekkadal);
  EXPECT_NEAR(r.top->rms, 1e-6, 1e-18);
  const fields::CrossSection old = ReadStackup(
      File(kLayer, R"({"x": 0, "y": 0.2, "width": 0.3, "thickness": 0.035, "role": "signal"})"));
  EXPECT_FALSE(old.layers[0].model || old.layers[0].referenceFrequency);
  EXPECT_FALSE(old.conductors[0].roughness.top || old.conductors[0].roughness.bottom ||
               old.conductors[0].roughness.sides);
}

TEST(StackupSurfaces, BadSettingsNameTheItemAndKey) {
  const std::pair<std::string, std::string> cases[] = {
      {File(R"({"thickness": 0.2, "er": 4, "dielectric_model": "debye"})", Strip("{}")),
       "layer 1: \"dielectric_model\" must be"},
      {File(R"({"thickness": 0.2, "er": 4, "dielectric_model": "djordjevic-sarkar",
                 "reference_frequency": -1})",
            Strip("{}")),
       "layer 1: \"reference_frequency\""},
      {File(R"({"thickness": 0.2, "er": 4, "reference_frequency": 1})", Strip("{}")),
       "layer 1: \"reference_frequency\" belongs to \"dielectric_model\": \"djordjevic-sarkar\""},
      {File(kLayer, Strip(R"({"model": "fractal", "rms": 1})")),
       "conductor 1: \"roughness\": \"model\" must be"},
      {File(kLayer, Strip(R"({"model": "hammerstad"})")),
       "conductor 1: \"roughness\": \"rms\" is missing"},
      {File(kLayer, Strip(R"({"model": "groiss", "rms": -0.001})")),
       "conductor 1: \"roughness\": \"rms\""},
      {File(kLayer, Strip(R"({"bottom": {"model": "huray", "nodule_radius": "1um"}})")),
       "conductor 1: \"roughness\": \"bottom\": \"nodules_per_area\""},
      {File(kLayer, Strip(R"({"bottom": {"model": "huray"}})")),
       "conductor 1: \"roughness\": \"bottom\": \"huray\" needs"},
      {File(kLayer, Strip(R"({"front": {"model": "smooth"}})")),
       "conductor 1: \"roughness\": unknown key \"front\""},
      {File(kLayer, Strip("3")), "conductor 1: \"roughness\": expected an object"},
  };
  ExpectRefusals([](const std::string& text) { ReadStackup(text); }, cases);
}

}  // namespace
}  // namespace linecalc
