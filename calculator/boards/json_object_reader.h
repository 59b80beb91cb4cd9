#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/core/entry_check.h"
#include "fields/cross_section.h"

// Reading the objects of a stack-up file: every key checked against the
// object's keys, lengths in the file's unit or with their own, every problem
// a StackupError naming the item and the key.
namespace linecalc {

class JsonObjectReader {
 public:
  using Json = nlohmann::json;

  // Refuses anything but an object, and any key not in `keys`. `where`
  // starts every message ("conductor 2: "); `lengthUnit` is the file's
  // declared unit, if any.
  JsonObjectReader(const Json& object, std::string where, std::span<const std::string_view> keys,
                   std::optional<int> lengthUnit);

  const Json* Find(std::string_view key) const;
  const Json& Required(std::string_view key) const;

  // A length in metres: a number in the file's unit (refused when the file
  // declares none), or a text with a unit; at least `bound`.
  double Length(std::string_view key, LowerBound bound = kAnySign) const;
  std::optional<double> OptionalLength(std::string_view key, LowerBound bound = kAnySign) const;
  // The same for a value that `label` names ("\"points\"[2] x").
  double LengthIn(const Json& value, const std::string& label, LowerBound bound = kAnySign) const;

  // A plain finite number, or `fallback` when the key is absent (required
  // when there is no fallback).
  double Number(std::string_view key, std::optional<double> fallback) const;
  // A required text.
  std::string Text(std::string_view key) const;
  // A text that picks one of several words, or `fallback`.
  std::string Word(std::string_view key, std::string_view fallback) const;
  bool Flag(std::string_view key, bool fallback) const;
  // A list of at most 100 items; a required one may not be empty.
  const Json& List(std::string_view key, bool required) const;
  // A polygon's corners: a list of [x, y] pairs of lengths.
  std::vector<fields::Point> Points(std::string_view key) const;

  const std::string& where() const { return where_; }

 private:
  const Json& object_;
  std::string where_;
  std::optional<int> lengthUnit_;
};

[[noreturn]] void RefuseStackup(const std::string& where, const std::string& what);

// How a value appears in a message: "the text \"x\"", "the number 3", "boolean".
std::string Found(const nlohmann::json& value);

// The JSON of a stack-up file; deep nesting and syntax errors are refused.
nlohmann::json ParseStackupJson(std::string_view text);

// The unit the file's "unit" declares, or nothing.
std::optional<int> DeclaredUnit(const JsonObjectReader& top);

}  // namespace linecalc
