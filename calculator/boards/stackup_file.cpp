#include "calculator/boards/stackup_file.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>

#include "calculator/boards/board.h"
#include "calculator/boards/board_json.h"
#include "calculator/boards/json_object_reader.h"
#include "calculator/boards/stackup_surfaces.h"
#include "calculator/core/unit_entry_text.h"
#include "fields/line_sections.h"

namespace linecalc {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kTopKeys[] = {
    "unit",       "description",  "bottom_ground", "top_ground",    "layers",
    "conductors", "dielectrics",  "coating",       "bottom_cutout", "top_cutout",
    "box",        "round_shield", "surrounding"};
constexpr std::string_view kLayerKeys[] = {"thickness", "er", "tand", "dielectric_model",
                                           "reference_frequency"};
constexpr std::string_view kRectangleKeys[] = {"shape",     "x",    "y",        "width",
                                               "thickness", "role", "roughness"};
constexpr std::string_view kTrapezoidKeys[] = {
    "shape", "x", "y", "width", "thickness", "top_width", "etch_factor", "role", "roughness"};
constexpr std::string_view kPolygonKeys[] = {"shape", "points", "role", "roughness"};
constexpr std::string_view kCircleKeys[] = {"shape", "x", "y", "radius", "role", "roughness"};
constexpr std::string_view kDielectricKeys[] = {
    "shape", "x", "y", "width", "height", "er", "tand", "dielectric_model", "reference_frequency"};
constexpr std::string_view kDielectricPolygonKeys[] = {
    "shape", "points", "er", "tand", "dielectric_model", "reference_frequency"};
constexpr std::string_view kDielectricCircleKeys[] = {
    "shape", "x", "y", "radius", "er", "tand", "dielectric_model", "reference_frequency"};
constexpr std::string_view kCoatingKeys[] = {
    "over_substrate", "over_trace",       "on_sides",           "er",
    "tand",           "dielectric_model", "reference_frequency"};
constexpr std::string_view kCutoutKeys[] = {"centre", "width", "depth", "er", "tand"};
constexpr std::string_view kBoxKeys[] = {"left", "right", "bottom", "top"};
constexpr std::string_view kRoundShieldKeys[] = {"x", "y", "radius"};
constexpr std::string_view kSurroundingKeys[] = {"er", "tand"};

std::string ItemPlace(std::string_view noun, std::size_t index) {
  return std::string(noun) + " " + std::to_string(index + 1) + ": ";
}

fields::ConductorRole RoleOf(const JsonObjectReader& item) {
  const Json& role = item.Required("role");
  if (role == "signal") return fields::ConductorRole::Signal;
  if (role == "ground") return fields::ConductorRole::Ground;
  RefuseStackup(item.where(), "\"role\" must be \"signal\" or \"ground\", found " + Found(role));
}

// The "shape" of a conductor or dielectric, read before its keys are
// checked, since the keys allowed depend on it.
std::string ShapeOf(const Json& json, const std::string& where) {
  if (!json.is_object()) RefuseStackup(where, "expected an object {...}, found " + Found(json));
  const auto shape = json.find("shape");
  if (shape == json.end()) return "rectangle";
  if (!shape->is_string()) RefuseStackup(where, "\"shape\" must be a text, found " + Found(*shape));
  return shape->get<std::string>();
}

[[noreturn]] void RefuseShape(const std::string& where, const std::string& shape,
                              const char* choices) {
  RefuseStackup(
      where, "\"shape\" must be " + std::string(choices) + ", found \"" + Printable(shape) + "\"");
}

fields::Conductor ReadConductorShape(const Json& json, std::size_t index, std::optional<int> unit) {
  using fields::ConductorShape;
  const std::string where = ItemPlace("conductor", index);
  const std::string shape = ShapeOf(json, where);
  if (shape == "rectangle") {
    const JsonObjectReader item(json, where, kRectangleKeys, unit);
    fields::Conductor c{item.Length("x"), item.Length("y"), item.Length("width"),
                        item.Length("thickness"), RoleOf(item)};
    c.roughness = ReadConductorRoughness(item, unit);
    return c;
  }
  if (shape == "trapezoid") {
    const JsonObjectReader item(json, where, kTrapezoidKeys, unit);
    fields::LineDimensions etch;
    etch.width = item.Length("width");
    etch.thickness = item.Length("thickness");
    if (item.Find("top_width")) etch.topWidth = item.Length("top_width");
    if (item.Find("etch_factor")) etch.etchFactor = item.Number("etch_factor", std::nullopt);
    if (!etch.topWidth && !etch.etchFactor)
      RefuseStackup(where, "a trapezoid needs \"top_width\" or \"etch_factor\"");
    fields::Conductor c{item.Length("x"), item.Length("y"), etch.width,
                        etch.thickness,   RoleOf(item),     ConductorShape::Trapezoid};
    c.roughness = ReadConductorRoughness(item, unit);
    try {
      c.topWidth = fields::TopWidthOf(etch);
    } catch (const fields::GeometryError& error) {
      RefuseStackup(where, error.what());
    }
    return c;
  }
  if (shape == "polygon") {
    const JsonObjectReader item(json, where, kPolygonKeys, unit);
    fields::Conductor c{0, 0, 0, 0, RoleOf(item), ConductorShape::Polygon};
    c.outline = item.Points("points");
    c.roughness = ReadConductorRoughness(item, unit);
    return c;
  }
  if (shape == "circle") {
    const JsonObjectReader item(json, where, kCircleKeys, unit);
    fields::Conductor c{item.Length("x"), item.Length("y"),      0, 0,
                        RoleOf(item),     ConductorShape::Circle};
    c.radius = item.Length("radius");
    c.roughness = ReadConductorRoughness(item, unit);
    return c;
  }
  RefuseShape(where, shape, "\"rectangle\", \"trapezoid\", \"polygon\" or \"circle\"");
}

// A block's keys, read in the order of its shape's list.
fields::DielectricBlock ReadDielectricShape(const JsonObjectReader& item,
                                            const std::string& shape) {
  fields::DielectricBlock block;
  const auto material = [&] {
    block.er = item.Number("er", std::nullopt);
    block.tand = item.Number("tand", 0.0);
  };
  if (shape == "polygon") {
    material();
    block.outline = item.Points("points");
  } else {
    block.x = item.Length("x");
    block.y = item.Length("y");
    if (shape == "rectangle") {
      block.width = item.Length("width");
      block.height = item.Length("height");
    }
    material();
    if (shape == "circle") block.radius = item.Length("radius");
  }
  ReadDielectricModel(item, block);
  return block;
}

fields::DielectricBlock ReadDielectric(const Json& json, std::size_t index,
                                       std::optional<int> unit) {
  const std::string where = ItemPlace("dielectric", index);
  const std::string shape = ShapeOf(json, where);
  if (shape == "rectangle")
    return ReadDielectricShape(JsonObjectReader(json, where, kDielectricKeys, unit), shape);
  if (shape == "polygon")
    return ReadDielectricShape(JsonObjectReader(json, where, kDielectricPolygonKeys, unit), shape);
  if (shape == "circle")
    return ReadDielectricShape(JsonObjectReader(json, where, kDielectricCircleKeys, unit), shape);
  RefuseShape(where, shape, "\"rectangle\", \"polygon\" or \"circle\"");
}

// The optional objects around the conductors.
void ReadSurroundings(const JsonObjectReader& top, std::optional<int> unit,
                      fields::CrossSection& section) {
  if (const Json* json = top.Find("coating")) {
    const JsonObjectReader item(*json, "coating: ", kCoatingKeys, unit);
    section.coating = fields::Coating{item.Length("over_substrate"), item.Length("over_trace"),
                                      item.Length("on_sides"), item.Number("er", std::nullopt),
                                      item.Number("tand", 0.0)};
    ReadDielectricModel(item, *section.coating);
  }
  const auto cutout = [&](const char* key) -> std::optional<fields::PlaneCutout> {
    const Json* json = top.Find(key);
    if (!json) return std::nullopt;
    const JsonObjectReader item(*json, std::string(key) + ": ", kCutoutKeys, unit);
    return fields::PlaneCutout{item.Length("centre"), item.Length("width"), item.Length("depth"),
                               item.Number("er", std::nullopt), item.Number("tand", 0.0)};
  };
  section.bottomCutout = cutout("bottom_cutout");
  section.topCutout = cutout("top_cutout");
  if (const Json* json = top.Find("box")) {
    const JsonObjectReader item(*json, "box: ", kBoxKeys, unit);
    section.box = fields::ShieldBox{item.Length("left"), item.Length("right"),
                                    item.Length("bottom"), item.Length("top")};
  }
  if (const Json* json = top.Find("round_shield")) {
    const JsonObjectReader item(*json, "round_shield: ", kRoundShieldKeys, unit);
    section.roundShield =
        fields::RoundShield{item.Length("x"), item.Length("y"), item.Length("radius")};
  }
  if (const Json* json = top.Find("surrounding")) {
    const JsonObjectReader item(*json, "surrounding: ", kSurroundingKeys, unit);
    section.surroundingEr = item.Number("er", std::nullopt);
    section.surroundingTand = item.Number("tand", 0.0);
  }
}

}  // namespace

fields::CrossSection ReadStackup(std::string_view text) {
  if (linecalc::IsBoardFile(text)) {
    const BoardFile board = ReadBoardFile(text);
    return BuildBoardSection(board.board, board.structure);
  }
  const Json file = ParseStackupJson(text);
  const JsonObjectReader top(file, "", kTopKeys, std::nullopt);
  const std::optional<int> unit = DeclaredUnit(top);
  if (const Json* description = top.Find("description"); description && !description->is_string()) {
    RefuseStackup("", "\"description\" must be a text, found " + Found(*description));
  }

  fields::CrossSection section;
  section.bottomGround = top.Flag("bottom_ground", true);
  section.topGround = top.Flag("top_ground", false);

  const Json& layers = top.List("layers", true);
  for (std::size_t index = 0; index < layers.size(); ++index) {
    const JsonObjectReader item(layers[index], ItemPlace("layer", index), kLayerKeys, unit);
    section.layers.push_back(
        {item.Length("thickness"), item.Number("er", std::nullopt), item.Number("tand", 0.0)});
    ReadDielectricModel(item, section.layers.back());
  }
  const Json& conductors = top.List("conductors", true);
  for (std::size_t index = 0; index < conductors.size(); ++index)
    section.conductors.push_back(ReadConductorShape(conductors[index], index, unit));
  const Json& blocks = top.List("dielectrics", false);
  for (std::size_t index = 0; index < blocks.size(); ++index)
    section.blocks.push_back(ReadDielectric(blocks[index], index, unit));
  ReadSurroundings(top, unit, section);
  return section;
}

}  // namespace linecalc
