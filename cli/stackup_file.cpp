#include "cli/stackup_file.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>

#include "cli/quantity_text.h"
#include "cli/usage_error.h"

namespace pravelt_cli {
namespace {

using Json = nlohmann::json;

// Limits that keep a hostile file from costing much: a stackup is a few
// hundred bytes with a handful of layers and conductors.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxListItems = 100;
constexpr int kMaxNesting = 4;  // file object, list, item, value

// Coordinates take either sign; the solver checks the sizes.
constexpr linecalc::LowerBound kAnySign{-std::numeric_limits<double>::infinity(), true};

constexpr std::string_view kTopKeys[] = {"unit",   "description", "bottom_ground", "top_ground",
                                         "layers", "conductors",  "dielectrics"};
constexpr std::string_view kLayerKeys[] = {"thickness", "er", "tand"};
constexpr std::string_view kConductorKeys[] = {"x", "y", "width", "thickness", "role"};
constexpr std::string_view kDielectricKeys[] = {"x", "y", "width", "height", "er", "tand"};

[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
  throw UsageError(where + what);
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
  double Length(std::string_view key) const {
    const Json& value = Required(key);
    const std::string label = Quoted(key);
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
    return Checked(ParseQuantity(Quantity::Length, text,
                                 lengthUnit_.value_or(linecalc::kNoUnitSelected), label, kAnySign));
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
  double Checked(const QuantityParse& parsed) const {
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
  const int index = FindUnit(Quantity::Length, text);
  if (index == linecalc::kNoUnitSelected) {
    Refuse("", "\"unit\" \"" + Printable(text) +
                   "\" is unknown (units: " + UnitListText(Quantity::Length) + ")");
  }
  return index;
}

fields::ConductorRole RoleOf(const ObjectReader& item) {
  const Json& role = item.Required("role");
  if (role == "signal") return fields::ConductorRole::Signal;
  if (role == "ground") return fields::ConductorRole::Ground;
  Refuse(item.where(), "\"role\" must be \"signal\" or \"ground\", found " + Found(role));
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
  for (std::size_t index = 0; index < conductors.size(); ++index) {
    const ObjectReader item(conductors[index], ItemPlace("conductor", index), kConductorKeys, unit);
    section.conductors.push_back({item.Length("x"), item.Length("y"), item.Length("width"),
                                  item.Length("thickness"), RoleOf(item)});
  }
  const Json& blocks = top.List("dielectrics", false);
  for (std::size_t index = 0; index < blocks.size(); ++index) {
    const ObjectReader item(blocks[index], ItemPlace("dielectric", index), kDielectricKeys, unit);
    section.blocks.push_back({item.Length("x"), item.Length("y"), item.Length("width"),
                              item.Length("height"), item.Number("er", std::nullopt),
                              item.Number("tand", 0.0)});
  }
  return section;
}

fields::CrossSection ReadStackupFile(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) throw UsageError("--stackup: cannot read \"" + Printable(path) + "\"");
  std::string text(kMaxFileBytes + 1, '\0');
  stream.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (stream.bad()) throw UsageError("--stackup: cannot read \"" + Printable(path) + "\"");
  text.resize(static_cast<std::size_t>(stream.gcount()));
  if (text.size() > kMaxFileBytes) {
    throw UsageError("--stackup: \"" + Printable(path) + "\" is larger than " +
                     std::to_string(kMaxFileBytes) + " bytes; a stackup file is a few hundred");
  }
  try {
    return ReadStackup(text);
  } catch (const UsageError& error) {
    throw UsageError(Printable(path) + ": " + error.what());
  }
}

}  // namespace pravelt_cli
