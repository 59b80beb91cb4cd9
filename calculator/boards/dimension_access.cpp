#include "calculator/boards/dimension_access.h"

#include <array>

namespace linecalc {
namespace {

using fields::LineDimensions;

struct DimensionEntry {
  std::string_view name;
  double LineDimensions::*plain = nullptr;
  std::optional<double> LineDimensions::*optional = nullptr;
  bool length = true;
};

constexpr std::array<DimensionEntry, 25> kDimensions{{
    {"width", &LineDimensions::width},
    {"gap", &LineDimensions::gap},
    {"spacing", &LineDimensions::spacing},
    {"height", &LineDimensions::height},
    {"thickness", &LineDimensions::thickness},
    {"er", &LineDimensions::er, nullptr, false},
    {"tand", &LineDimensions::tand, nullptr, false},
    {"height_above", nullptr, &LineDimensions::heightAbove},
    {"ground_width", &LineDimensions::groundWidth},
    {"mask_thickness", &LineDimensions::maskThickness},
    {"mask_er", &LineDimensions::maskEr, nullptr, false},
    {"mask_tand", &LineDimensions::maskTand, nullptr, false},
    {"mask_over_trace", nullptr, &LineDimensions::maskOverTrace},
    {"mask_on_sides", nullptr, &LineDimensions::maskOnSides},
    {"top_width", nullptr, &LineDimensions::topWidth},
    {"etch_factor", nullptr, &LineDimensions::etchFactor, false},
    {"cover_height", &LineDimensions::coverHeight},
    {"cover_er", &LineDimensions::coverEr, nullptr, false},
    {"cover_tand", &LineDimensions::coverTand, nullptr, false},
    {"offset", &LineDimensions::offset},
    {"diameter", &LineDimensions::diameter},
    {"outer_diameter", &LineDimensions::outerDiameter},
    {"sleeve_thickness", &LineDimensions::sleeveThickness},
    {"sleeve_er", &LineDimensions::sleeveEr, nullptr, false},
    {"sleeve_tand", &LineDimensions::sleeveTand, nullptr, false},
}};

const DimensionEntry* Find(std::string_view name) {
  for (const DimensionEntry& entry : kDimensions) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace

std::optional<double> DimensionValue(const LineDimensions& dimensions, std::string_view name) {
  const DimensionEntry* entry = Find(name);
  if (!entry) return std::nullopt;
  return entry->plain ? dimensions.*(entry->plain) : dimensions.*(entry->optional);
}

bool SetDimension(LineDimensions& dimensions, std::string_view name, double value) {
  const DimensionEntry* entry = Find(name);
  if (!entry) return false;
  if (entry->plain) {
    dimensions.*(entry->plain) = value;
  } else {
    dimensions.*(entry->optional) = value;
  }
  return true;
}

bool IsLengthDimension(std::string_view name) {
  const DimensionEntry* entry = Find(name);
  return entry && entry->length;
}

}  // namespace linecalc
