#include "calculator/boards/stackup_surfaces.h"

#include <string>

namespace linecalc {
namespace {

constexpr std::string_view kFaceKeys[] = {"top", "bottom", "sides"};

}  // namespace

fields::ConductorRoughness ReadConductorRoughness(const JsonObjectReader& item,
                                                  std::optional<int> unit) {
  const nlohmann::json* json = item.Find("roughness");
  if (!json) return {};
  const std::string where = item.where() + "\"roughness\": ";
  if (json->is_object() && json->contains("model")) {
    const fields::Roughness all = ReadRoughness(*json, where, unit);
    return {all, all, all};
  }
  const JsonObjectReader faces(*json, where, kFaceKeys, unit);
  fields::ConductorRoughness r;
  const auto face = [&](const char* key) -> std::optional<fields::Roughness> {
    const nlohmann::json* one = faces.Find(key);
    if (!one) return std::nullopt;
    return ReadRoughness(*one, where + "\"" + key + "\": ", unit);
  };
  r.top = face("top");
  r.bottom = face("bottom");
  r.sides = face("sides");
  return r;
}

}  // namespace linecalc
