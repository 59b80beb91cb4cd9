#include "calculator/boards/json_object_reader.h"

#include <cmath>

#include "calculator/boards/stackup_file.h"
#include "calculator/core/unit_entry_text.h"

namespace linecalc {
namespace {

using Json = nlohmann::json;

// Limits that keep a hostile file from costing much: a stack-up is a few
// hundred bytes with a handful of layers and conductors.
constexpr std::size_t kMaxListItems = 100;
constexpr int kMaxNesting = 5;  // file object, list, item, list of points, point

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

}  // namespace

void RefuseStackup(const std::string& where, const std::string& what) {
  throw StackupError(where + what);
}

std::string Found(const Json& value) {
  if (value.is_string())
    return "the text \"" + Printable(value.get_ref<const std::string&>()) + "\"";
  if (value.is_number()) return "the number " + value.dump();
  return std::string(value.type_name());
}

JsonObjectReader::JsonObjectReader(const Json& object, std::string where,
                                   std::span<const std::string_view> keys,
                                   std::optional<int> lengthUnit)
    : object_(object), where_(std::move(where)), lengthUnit_(lengthUnit) {
  if (!object.is_object())
    RefuseStackup(where_, "expected an object {...}, found " + Found(object));
  for (const auto& member : object.items()) {
    bool known = false;
    for (const std::string_view key : keys) known = known || member.key() == key;
    if (!known) RefuseStackup(where_, "unknown key \"" + Printable(member.key()) + "\"");
  }
}

const Json* JsonObjectReader::Find(std::string_view key) const {
  const auto found = object_.find(key);
  return found == object_.end() ? nullptr : &*found;
}

const Json& JsonObjectReader::Required(std::string_view key) const {
  const Json* value = Find(key);
  if (!value) RefuseStackup(where_, Quoted(key) + " is missing");
  return *value;
}

double JsonObjectReader::Length(std::string_view key, LowerBound bound) const {
  return LengthIn(Required(key), Quoted(key), bound);
}

std::optional<double> JsonObjectReader::OptionalLength(std::string_view key,
                                                       LowerBound bound) const {
  if (!Find(key)) return std::nullopt;
  return Length(key, bound);
}

double JsonObjectReader::LengthIn(const Json& value, const std::string& label,
                                  LowerBound bound) const {
  if (value.is_number()) {
    if (!lengthUnit_)
      RefuseStackup(where_, label +
                                " is a plain number but the file declares no \"unit\"; "
                                "write it with a unit (\"0.2mm\") or declare one");
    // The number reads as if typed with the file's unit.
    return LengthIn(Json(value.dump() + std::string(kLengthUnitItems[*lengthUnit_])), label, bound);
  }
  if (!value.is_string())
    RefuseStackup(where_,
                  label + " must be a length such as \"0.2mm\" or a number, found " + Found(value));
  const std::string& text = value.get_ref<const std::string&>();
  if (!lengthUnit_ && !HasUnitSuffix(text))
    RefuseStackup(where_, label +
                              " has no unit and the file declares no \"unit\"; write it with a "
                              "unit (\"0.2mm\") or declare one");
  const UnitEntryParse parsed = ParseUnitEntry(text, kLengthUnitItems, UnitFamily::Length,
                                               lengthUnit_.value_or(kNoUnitSelected), label, bound);
  if (!parsed.value) RefuseStackup(where_, parsed.message);
  return parsed.value->base;
}

double JsonObjectReader::Number(std::string_view key, std::optional<double> fallback) const {
  const Json* value = fallback ? Find(key) : &Required(key);
  if (!value) return *fallback;
  if (!value->is_number())
    RefuseStackup(where_, Quoted(key) + " must be a number, found " + Found(*value));
  const double number = value->get<double>();
  if (!std::isfinite(number)) RefuseStackup(where_, Quoted(key) + " must be a finite number");
  return number;
}

std::string JsonObjectReader::Text(std::string_view key) const {
  const Json& value = Required(key);
  if (!value.is_string())
    RefuseStackup(where_, Quoted(key) + " must be a text, found " + Found(value));
  return value.get<std::string>();
}

std::string JsonObjectReader::Word(std::string_view key, std::string_view fallback) const {
  if (!Find(key)) return std::string(fallback);
  return Text(key);
}

bool JsonObjectReader::Flag(std::string_view key, bool fallback) const {
  const Json* value = Find(key);
  if (!value) return fallback;
  if (!value->is_boolean())
    RefuseStackup(where_, Quoted(key) + " must be true or false, found " + Found(*value));
  return value->get<bool>();
}

const Json& JsonObjectReader::List(std::string_view key, bool required) const {
  static const Json kEmpty = Json::array();
  const Json* value = required ? &Required(key) : Find(key);
  if (!value) return kEmpty;
  if (!value->is_array())
    RefuseStackup(where_, Quoted(key) + " must be a list [...], found " + Found(*value));
  if (required && value->empty()) RefuseStackup(where_, Quoted(key) + " is empty");
  if (value->size() > kMaxListItems)
    RefuseStackup(where_, Quoted(key) + " has " + std::to_string(value->size()) +
                              " items; at most " + std::to_string(kMaxListItems) + " are read");
  return *value;
}

std::vector<fields::Point> JsonObjectReader::Points(std::string_view key) const {
  const Json& list = List(key, true);
  std::vector<fields::Point> points;
  for (std::size_t k = 0; k < list.size(); ++k) {
    const std::string label = Quoted(key) + "[" + std::to_string(k + 1) + "]";
    const Json& pair = list[k];
    if (!pair.is_array() || pair.size() != 2)
      RefuseStackup(where_, label + " must be a pair of lengths [x, y], found " + Found(pair));
    points.push_back({LengthIn(pair[0], label + " x"), LengthIn(pair[1], label + " y")});
  }
  return points;
}

Json ParseStackupJson(std::string_view text) {
  // Deep nesting is refused while parsing, before it costs anything.
  const Json::parser_callback_t depthCheck = [](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxNesting) RefuseStackup("", "nested deeper than a stackup file ever is");
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), depthCheck);
  } catch (const Json::exception& error) {  // a syntax error, a number beyond a double
    // The library's text starts with its own error code in brackets.
    std::string message = error.what();
    const std::size_t codeEnd = message.find("] ");
    if (codeEnd != std::string::npos) message.erase(0, codeEnd + 2);
    RefuseStackup("", "not valid JSON: " + message);
  }
}

std::optional<int> DeclaredUnit(const JsonObjectReader& top) {
  const nlohmann::json* unit = top.Find("unit");
  if (!unit) return std::nullopt;
  if (!unit->is_string())
    RefuseStackup("", "\"unit\" must be a text such as \"mm\", found " + Found(*unit));
  const std::string& text = unit->get_ref<const std::string&>();
  const int index = FindUnitIgnoringCase(kLengthUnitItems, text);
  if (index == kNoUnitSelected)
    RefuseStackup("", "\"unit\" \"" + Printable(text) +
                          "\" is unknown (units: " + UnitListText(kLengthUnitItems) + ")");
  return index;
}

}  // namespace linecalc
