#include "calculator/boards/stackup_file.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>

#include "calculator/boards/board.h"
#include "calculator/boards/board_json.h"
#include "calculator/core/unit_entry_text.h"
#include "fields/line_sections.h"

namespace linecalc {
namespace {

using Json = nlohmann::json;

// Limits that keep a hostile file from costing much: a stackup is a few
// hundred bytes with a handful of layers and conductors.
constexpr std::size_t kMaxListItems = 100;
constexpr int kMaxNesting = 5;  // file object, list, item, list of points, point

// Coordinates take either sign; the solver checks the sizes.
constexpr linecalc::LowerBound kAnySign{-std::numeric_limits<double>::infinity(), true};

constexpr std::string_view kTopKeys[] = {
    "unit",       "description",  "bottom_ground", "top_ground",    "layers",
    "conductors", "dielectrics",  "coating",       "bottom_cutout", "top_cutout",
    "box",        "round_shield", "surrounding"};
constexpr std::string_view kLayerKeys[] = {"thickness", "er", "tand"};
constexpr std::string_view kRectangleKeys[] = {"shape", "x", "y", "width", "thickness", "role"};
constexpr std::string_view kTrapezoidKeys[] = {"shape",     "x",         "y",           "width",
                                               "thickness", "top_width", "etch_factor", "role"};
constexpr std::string_view kPolygonKeys[] = {"shape", "points", "role"};
constexpr std::string_view kCircleKeys[] = {"shape", "x", "y", "radius", "role"};
constexpr std::string_view kDielectricKeys[] = {"shape", "x", "y", "width", "height", "er", "tand"};
constexpr std::string_view kDielectricPolygonKeys[] = {"shape", "points", "er", "tand"};
constexpr std::string_view kDielectricCircleKeys[] = {"shape", "x", "y", "radius", "er", "tand"};
constexpr std::string_view kCoatingKeys[] = {"over_substrate", "over_trace", "on_sides", "er",
                                             "tand"};
constexpr std::string_view kCutoutKeys[] = {"centre", "width", "depth", "er", "tand"};
constexpr std::string_view kBoxKeys[] = {"left", "right", "bottom", "top"};
constexpr std::string_view kRoundShieldKeys[] = {"x", "y", "radius"};
constexpr std::string_view kSurroundingKeys[] = {"er", "tand"};

[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
  throw StackupError(where + what);
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

std::string Found(const Json& value) {
  if (value.is_string())
    return "the text \"" + Printable(value.get_ref<const std::string&>()) + "\"";
  if (value.is_number()) return "the number " + value.dump();
  return std::string(value.type_name());
}

// Reads the members of one JSON object. Every member must be one the object
// may have, so that a misspelt key is named rather than ignored.
class ObjectReader {
 public:
  ObjectReader(const Json& object, std::string where, std::span<const std::string_view> keys,
               std::optional<int> lengthUnit)
      : object_(object), where_(std::move(where)), lengthUnit_(lengthUnit) {
    if (!object.is_object()) Refuse(where_, "expected an object {...}, found " + Found(object));
    for (const auto& member : object.items()) {
      bool known = false;
      for (const std::string_view key : keys) known = known || member.key() == key;
      if (!known) Refuse(where_, "unknown key \"" + Printable(member.key()) + "\"");
    }
  }

  const Json* Find(std::string_view key) const {
    const auto found = object_.find(key);
    return found == object_.end() ? nullptr : &*found;
  }

  const Json& Required(std::string_view key) const {
    const Json* value = Find(key);
    if (!value) Refuse(where_, Quoted(key) + " is missing");
    return *value;
  }

  // A length in metres: a number in the file's unit, or a text with a unit.
  double Length(std::string_view key) const { return LengthIn(Required(key), Quoted(key)); }

  // The same for a value that `label` names ("\"points\"[2][1]").
  double LengthIn(const Json& value, const std::string& label) const {
    if (value.is_number()) {
      if (!lengthUnit_)
        Refuse(where_, label +
                           " is a plain number but the file declares no \"unit\"; "
                           "write it with a unit (\"0.2mm\") or declare one");
      const double factor =
          linecalc::UnitFactor(linecalc::UnitFamily::Length, *lengthUnit_).value();
      const linecalc::EntryCheck scaled = linecalc::ScaleEntry(value.get<double>(), factor, label);
      if (!scaled.value || !std::isfinite(*scaled.value)) {
        Refuse(where_, label + " is not a finite length");
      }
      return *scaled.value;
    }
    if (!value.is_string()) {
      Refuse(where_,
             label + " must be a length such as \"0.2mm\" or a number, found " + Found(value));
    }
    const std::string& text = value.get_ref<const std::string&>();
    if (!lengthUnit_ && !HasUnitSuffix(text)) {
      Refuse(where_, label +
                         " has no unit and the file declares no \"unit\"; write it with a "
                         "unit (\"0.2mm\") or declare one");
    }
    return Checked(ParseUnitEntry(text, kLengthUnitItems, UnitFamily::Length,
                                  lengthUnit_.value_or(kNoUnitSelected), label, kAnySign));
  }

  // A plain number (er, tand), or `fallback` when the key is absent.
  double Number(std::string_view key, std::optional<double> fallback) const {
    const Json* value = fallback ? Find(key) : &Required(key);
    if (!value) return *fallback;
    if (!value->is_number())
      Refuse(where_, Quoted(key) + " must be a number, found " + Found(*value));
    const double number = value->get<double>();
    if (!std::isfinite(number)) Refuse(where_, Quoted(key) + " must be a finite number");
    return number;
  }

  // The text of a key that picks one of several words, or `fallback`.
  std::string Word(std::string_view key, std::string_view fallback) const {
    const Json* value = Find(key);
    if (!value) return std::string(fallback);
    if (!value->is_string())
      Refuse(where_, Quoted(key) + " must be a text, found " + Found(*value));
    return value->get<std::string>();
  }

  // A polygon's corners: a list of [x, y] pairs of lengths.
  std::vector<fields::Point> Points(std::string_view key) const {
    const Json& list = List(key, true);
    std::vector<fields::Point> points;
    for (std::size_t k = 0; k < list.size(); ++k) {
      const std::string label = Quoted(key) + "[" + std::to_string(k + 1) + "]";
      const Json& pair = list[k];
      if (!pair.is_array() || pair.size() != 2)
        Refuse(where_, label + " must be a pair of lengths [x, y], found " + Found(pair));
      points.push_back({LengthIn(pair[0], label + " x"), LengthIn(pair[1], label + " y")});
    }
    return points;
  }

  bool Flag(std::string_view key, bool fallback) const {
    const Json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_boolean()) {
      Refuse(where_, Quoted(key) + " must be true or false, found " + Found(*value));
    }
    return value->get<bool>();
  }

  const Json& List(std::string_view key, bool required) const {
    static const Json kEmpty = Json::array();
    const Json* value = required ? &Required(key) : Find(key);
    if (!value) return kEmpty;
    if (!value->is_array())
      Refuse(where_, Quoted(key) + " must be a list [...], found " + Found(*value));
    if (required && value->empty()) Refuse(where_, Quoted(key) + " is empty");
    if (value->size() > kMaxListItems) {
      Refuse(where_, Quoted(key) + " has " + std::to_string(value->size()) + " items; at most " +
                         std::to_string(kMaxListItems) + " are read");
    }
    return *value;
  }

  const std::string& where() const { return where_; }

 private:
  double Checked(const UnitEntryParse& parsed) const {
    if (!parsed.value) Refuse(where_, parsed.message);
    return parsed.value->base;
  }

  const Json& object_;
  std::string where_;
  std::optional<int> lengthUnit_;
};

std::string ItemPlace(std::string_view noun, std::size_t index) {
  return std::string(noun) + " " + std::to_string(index + 1) + ": ";
}

std::optional<int> DeclaredUnit(const ObjectReader& top) {
  const Json* unit = top.Find("unit");
  if (!unit) return std::nullopt;
  if (!unit->is_string())
    Refuse("", "\"unit\" must be a text such as \"mm\", found " + Found(*unit));
  const std::string& text = unit->get_ref<const std::string&>();
  const int index = FindUnitIgnoringCase(kLengthUnitItems, text);
  if (index == linecalc::kNoUnitSelected) {
    Refuse("", "\"unit\" \"" + Printable(text) +
                   "\" is unknown (units: " + UnitListText(kLengthUnitItems) + ")");
  }
  return index;
}

fields::ConductorRole RoleOf(const ObjectReader& item) {
  const Json& role = item.Required("role");
  if (role == "signal") return fields::ConductorRole::Signal;
  if (role == "ground") return fields::ConductorRole::Ground;
  Refuse(item.where(), "\"role\" must be \"signal\" or \"ground\", found " + Found(role));
}

// The "shape" of a conductor or dielectric, read before its keys are
// checked, since the keys allowed depend on it.
std::string ShapeOf(const Json& json, const std::string& where) {
  if (!json.is_object()) Refuse(where, "expected an object {...}, found " + Found(json));
  const auto shape = json.find("shape");
  if (shape == json.end()) return "rectangle";
  if (!shape->is_string()) Refuse(where, "\"shape\" must be a text, found " + Found(*shape));
  return shape->get<std::string>();
}

[[noreturn]] void RefuseShape(const std::string& where, const std::string& shape,
                              const char* choices) {
  Refuse(where,
         "\"shape\" must be " + std::string(choices) + ", found \"" + Printable(shape) + "\"");
}

fields::Conductor ReadConductor(const Json& json, std::size_t index, std::optional<int> unit) {
  using fields::ConductorShape;
  const std::string where = ItemPlace("conductor", index);
  const std::string shape = ShapeOf(json, where);
  if (shape == "rectangle") {
    const ObjectReader item(json, where, kRectangleKeys, unit);
    return {item.Length("x"), item.Length("y"), item.Length("width"), item.Length("thickness"),
            RoleOf(item)};
  }
  if (shape == "trapezoid") {
    const ObjectReader item(json, where, kTrapezoidKeys, unit);
    fields::LineDimensions etch;
    etch.width = item.Length("width");
    etch.thickness = item.Length("thickness");
    if (item.Find("top_width")) etch.topWidth = item.Length("top_width");
    if (item.Find("etch_factor")) etch.etchFactor = item.Number("etch_factor", std::nullopt);
    if (!etch.topWidth && !etch.etchFactor)
      Refuse(where, "a trapezoid needs \"top_width\" or \"etch_factor\"");
    fields::Conductor c{item.Length("x"), item.Length("y"), etch.width,
                        etch.thickness,   RoleOf(item),     ConductorShape::Trapezoid};
    try {
      c.topWidth = fields::TopWidthOf(etch);
    } catch (const fields::GeometryError& error) {
      Refuse(where, error.what());
    }
    return c;
  }
  if (shape == "polygon") {
    const ObjectReader item(json, where, kPolygonKeys, unit);
    fields::Conductor c{0, 0, 0, 0, RoleOf(item), ConductorShape::Polygon};
    c.outline = item.Points("points");
    return c;
  }
  if (shape == "circle") {
    const ObjectReader item(json, where, kCircleKeys, unit);
    fields::Conductor c{item.Length("x"), item.Length("y"),      0, 0,
                        RoleOf(item),     ConductorShape::Circle};
    c.radius = item.Length("radius");
    return c;
  }
  RefuseShape(where, shape, "\"rectangle\", \"trapezoid\", \"polygon\" or \"circle\"");
}

fields::DielectricBlock ReadDielectric(const Json& json, std::size_t index,
                                       std::optional<int> unit) {
  const std::string where = ItemPlace("dielectric", index);
  const std::string shape = ShapeOf(json, where);
  if (shape == "rectangle") {
    const ObjectReader item(json, where, kDielectricKeys, unit);
    return {item.Length("x"),
            item.Length("y"),
            item.Length("width"),
            item.Length("height"),
            item.Number("er", std::nullopt),
            item.Number("tand", 0.0)};
  }
  if (shape == "polygon") {
    const ObjectReader item(json, where, kDielectricPolygonKeys, unit);
    fields::DielectricBlock block{
        0, 0, 0, 0, item.Number("er", std::nullopt), item.Number("tand", 0.0)};
    block.outline = item.Points("points");
    return block;
  }
  if (shape == "circle") {
    const ObjectReader item(json, where, kDielectricCircleKeys, unit);
    fields::DielectricBlock block{
        item.Length("x"),        item.Length("y"), 0, 0, item.Number("er", std::nullopt),
        item.Number("tand", 0.0)};
    block.radius = item.Length("radius");
    return block;
  }
  RefuseShape(where, shape, "\"rectangle\", \"polygon\" or \"circle\"");
}

// The optional objects around the conductors.
void ReadSurroundings(const ObjectReader& top, std::optional<int> unit,
                      fields::CrossSection& section) {
  if (const Json* json = top.Find("coating")) {
    const ObjectReader item(*json, "coating: ", kCoatingKeys, unit);
    section.coating = fields::Coating{item.Length("over_substrate"), item.Length("over_trace"),
                                      item.Length("on_sides"), item.Number("er", std::nullopt),
                                      item.Number("tand", 0.0)};
  }
  const auto cutout = [&](const char* key) -> std::optional<fields::PlaneCutout> {
    const Json* json = top.Find(key);
    if (!json) return std::nullopt;
    const ObjectReader item(*json, std::string(key) + ": ", kCutoutKeys, unit);
    return fields::PlaneCutout{item.Length("centre"), item.Length("width"), item.Length("depth"),
                               item.Number("er", std::nullopt), item.Number("tand", 0.0)};
  };
  section.bottomCutout = cutout("bottom_cutout");
  section.topCutout = cutout("top_cutout");
  if (const Json* json = top.Find("box")) {
    const ObjectReader item(*json, "box: ", kBoxKeys, unit);
    section.box = fields::ShieldBox{item.Length("left"), item.Length("right"),
                                    item.Length("bottom"), item.Length("top")};
  }
  if (const Json* json = top.Find("round_shield")) {
    const ObjectReader item(*json, "round_shield: ", kRoundShieldKeys, unit);
    section.roundShield =
        fields::RoundShield{item.Length("x"), item.Length("y"), item.Length("radius")};
  }
  if (const Json* json = top.Find("surrounding")) {
    const ObjectReader item(*json, "surrounding: ", kSurroundingKeys, unit);
    section.surroundingEr = item.Number("er", std::nullopt);
    section.surroundingTand = item.Number("tand", 0.0);
  }
}

Json Parse(std::string_view text) {
  // Deep nesting is refused while parsing, before it costs anything.
  const Json::parser_callback_t depthCheck = [](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxNesting) Refuse("", "nested deeper than a stackup file ever is");
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), depthCheck);
  } catch (const Json::exception& error) {  // a syntax error, a number beyond a double
    // The library's text starts with its own error code in brackets.
    std::string message = error.what();
    const std::size_t codeEnd = message.find("] ");
    if (codeEnd != std::string::npos) message.erase(0, codeEnd + 2);
    Refuse("", "not valid JSON: " + message);
  }
}

}  // namespace

fields::CrossSection ReadStackup(std::string_view text) {
  if (linecalc::IsBoardFile(text)) {
    const BoardFile board = ReadBoardFile(text);
    return BuildBoardSection(board.board, board.structure);
  }
  const Json file = Parse(text);
  const ObjectReader top(file, "", kTopKeys, std::nullopt);
  const std::optional<int> unit = DeclaredUnit(top);
  if (const Json* description = top.Find("description"); description && !description->is_string()) {
    Refuse("", "\"description\" must be a text, found " + Found(*description));
  }

  fields::CrossSection section;
  section.bottomGround = top.Flag("bottom_ground", true);
  section.topGround = top.Flag("top_ground", false);

  const Json& layers = top.List("layers", true);
  for (std::size_t index = 0; index < layers.size(); ++index) {
    const ObjectReader item(layers[index], ItemPlace("layer", index), kLayerKeys, unit);
    section.layers.push_back(
        {item.Length("thickness"), item.Number("er", std::nullopt), item.Number("tand", 0.0)});
  }
  const Json& conductors = top.List("conductors", true);
  for (std::size_t index = 0; index < conductors.size(); ++index)
    section.conductors.push_back(ReadConductor(conductors[index], index, unit));
  const Json& blocks = top.List("dielectrics", false);
  for (std::size_t index = 0; index < blocks.size(); ++index)
    section.blocks.push_back(ReadDielectric(blocks[index], index, unit));
  ReadSurroundings(top, unit, section);
  return section;
}

}  // namespace linecalc
