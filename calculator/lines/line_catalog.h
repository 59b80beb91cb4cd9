#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "calculator/core/entry_check.h"
#include "calculator/lines/line.h"
#include "calculator/lines/line_type.h"
#include "fields/line_sections.h"

namespace linecalc {

// The one description of every line type. The entries, the settings
// keys, the command line's dimensions and first-start values, the loss
// shown and the field solver's section all follow from these tables, so a
// new line type is added here (and in its engine call, picture and help).

// A dimension a line type may have.
enum class Dimension : std::uint8_t { Width, Gap, Height, Thickness };

// What the dimensions of one kind share on every line type. Entry names and
// settings keys join a stem and the line type's suffix: "widthEditM",
// "widthUnitM", "WidthM".
struct DimensionKind {
  Dimension dimension;
  double LineDims::*member;
  std::string_view label;     // in messages: "Width"
  std::string_view symbol;    // in the pictures and summaries: "W"
  std::string_view rowLabel;  // beside the window's entry: "Width (W)"
  std::string_view keyStem;   // "Width", "Thick"
  std::string_view editStem;  // "widthEdit"
  std::string_view unitStem;  // "widthUnit"
  LowerBound bound;           // width, height and gap must be positive; a thickness may be 0
};

inline constexpr std::array<DimensionKind, 4> kDimensionKinds{{
    {Dimension::Width, &LineDims::W, "Width", "W", "Width (W)", "Width", "widthEdit", "widthUnit",
     kAboveZero},
    {Dimension::Gap, &LineDims::G, "Gap", "G", "Gap (G)", "Gap", "gapEdit", "gapUnit", kAboveZero},
    {Dimension::Height, &LineDims::H, "Height", "H", "Height (H)", "Height", "heightEdit",
     "heightUnit", kAboveZero},
    {Dimension::Thickness, &LineDims::T, "Thickness", "T", "Thickness (T)", "Thick", "thickEdit",
     "thickUnit", kZeroOrAbove},
}};

constexpr const DimensionKind& KindOf(Dimension dimension) {
  return kDimensionKinds[static_cast<std::size_t>(dimension)];
}

// A dimension of one line type with the text and length unit (an index of
// the length units, 0 for um) a first start shows.
struct LineDimension {
  Dimension dimension;
  std::string_view firstStartText;
  int firstStartUnit = 0;
  // The key its unit is read under when it differs from the written key
  // (keys match without regard to case, so only a differently spelled key
  // needs this).
  std::string_view unitReadKey = {};
};

struct LineDescription {
  LineType type;
  std::string_view name;         // on the command line: "microstrip"
  std::string_view caption;      // "Microstrip"
  std::string_view pageCaption;  // the notebook tab with its accelerator: "&Microstrip"
  std::string_view keySuffix;    // of its settings keys and entry names: "M"
  std::span<const LineDimension> dimensions;   // in reading order
  Dimension solved;                            // the dimension a synthesis finds
  bool hasLoss;                                // whether its model gives a loss
  std::optional<fields::SectionKind> section;  // its field-solver cross-section, if any
};

namespace catalog_data {

inline constexpr std::array<LineDimension, 3> kMicrostrip{{
    {Dimension::Width, "100"},
    {Dimension::Height, "100"},
    {Dimension::Thickness, "1"},
}};
// Stored files spell the stripline width's unit key "WidthSP".
inline constexpr std::array<LineDimension, 3> kStripline{{
    {Dimension::Width, "20", 0, "WidthSP"},
    {Dimension::Height, "100"},
    {Dimension::Thickness, "1"},
}};
inline constexpr std::array<LineDimension, 4> kCoplanar{{
    {Dimension::Width, "10"},
    {Dimension::Gap, "10"},
    {Dimension::Height, "100"},
    {Dimension::Thickness, "1.0"},
}};
inline constexpr std::array<LineDimension, 2> kSlotLine{{
    {Dimension::Gap, "100"},
    {Dimension::Height, "1000"},
}};

}  // namespace catalog_data

// Every line type in notebook order (the order of LineType).
inline constexpr std::array<LineDescription, kLineTypeCount> kLineCatalog{{
    {LineType::Microstrip, "microstrip", "Microstrip", "&Microstrip", "M",
     catalog_data::kMicrostrip, Dimension::Width, true, fields::SectionKind::Microstrip},
    {LineType::Stripline, "stripline", "Stripline", "Stri&pline", "Sp", catalog_data::kStripline,
     Dimension::Width, true, fields::SectionKind::Stripline},
    {LineType::Cpw, "cpw", "Coplanar waveguide", "&CPW", "C", catalog_data::kCoplanar,
     Dimension::Gap, true, fields::SectionKind::Cpw},
    {LineType::GroundedCpw, "gcpw", "Grounded coplanar waveguide", "&Grounded CPW", "Cg",
     catalog_data::kCoplanar, Dimension::Gap, false, fields::SectionKind::GroundedCpw},
    // A slot line's wave is not TEM: the field solver has no section for it.
    {LineType::SlotLine, "slotline", "Slot line", "S&lot Line", "Sl", catalog_data::kSlotLine,
     Dimension::Gap, false, std::nullopt},
}};

constexpr const LineDescription& Describe(LineType type) {
  return kLineCatalog[static_cast<std::size_t>(type)];
}

// Whether the model of `type` gives a loss; the window, the plot and the
// command line show a loss only then.
constexpr bool HasLoss(LineType type) { return Describe(type).hasLoss; }

// The member of LineDims a synthesis of `type` finds.
constexpr double LineDims::*SolvedMember(LineType type) {
  return KindOf(Describe(type).solved).member;
}

constexpr bool HasDimension(LineType type, Dimension dimension) {
  for (const LineDimension& entry : Describe(type).dimensions) {
    if (entry.dimension == dimension) return true;
  }
  return false;
}

// The line type named `name` on the command line, or nothing.
std::optional<LineType> LineTypeNamed(std::string_view name);

// The dimension entries of all line types, one after another in notebook
// and reading order: the order of the settings file.
inline constexpr std::size_t kDimensionEntryCount = [] {
  std::size_t count = 0;
  for (const LineDescription& line : kLineCatalog) count += line.dimensions.size();
  return count;
}();

// The index of the first dimension entry of `type` in that order.
constexpr std::size_t FirstDimensionEntry(LineType type) {
  std::size_t index = 0;
  for (const LineDescription& line : kLineCatalog) {
    if (line.type == type) break;
    index += line.dimensions.size();
  }
  return index;
}

// A name joined at compile time from a stem and a line type's suffix,
// terminated by a zero so that its data is also a C string.
struct JoinedName {
  std::array<char, 24> chars{};
  std::size_t size = 0;

  constexpr std::string_view View() const { return {chars.data(), size}; }
  constexpr const char* CString() const { return chars.data(); }
};

constexpr JoinedName Join(std::string_view stem, std::string_view suffix) {
  JoinedName name;
  for (const char c : stem) name.chars[name.size++] = c;
  for (const char c : suffix) name.chars[name.size++] = c;
  return name;
}

// Which name of a dimension entry.
enum class EntryNamePart { Edit, UnitList, Key, UnitReadKey };

constexpr JoinedName NameOf(const LineDescription& line, const LineDimension& entry,
                            EntryNamePart which) {
  const DimensionKind& kind = KindOf(entry.dimension);
  switch (which) {
    case EntryNamePart::Edit: return Join(kind.editStem, line.keySuffix);
    case EntryNamePart::UnitList: return Join(kind.unitStem, line.keySuffix);
    case EntryNamePart::UnitReadKey:
      if (!entry.unitReadKey.empty()) return Join(entry.unitReadKey, "");
      break;
    case EntryNamePart::Key: break;
  }
  return Join(kind.keyStem, line.keySuffix);
}

// One name of every dimension entry, in the order of the settings file.
constexpr std::array<JoinedName, kDimensionEntryCount> DimensionEntryNames(EntryNamePart which) {
  std::array<JoinedName, kDimensionEntryCount> names{};
  std::size_t index = 0;
  for (const LineDescription& line : kLineCatalog) {
    for (const LineDimension& entry : line.dimensions) names[index++] = NameOf(line, entry, which);
  }
  return names;
}

inline constexpr std::array kDimensionEditNames = DimensionEntryNames(EntryNamePart::Edit);
inline constexpr std::array kDimensionUnitListNames = DimensionEntryNames(EntryNamePart::UnitList);
inline constexpr std::array kDimensionKeys = DimensionEntryNames(EntryNamePart::Key);
inline constexpr std::array kDimensionUnitReadKeys =
    DimensionEntryNames(EntryNamePart::UnitReadKey);

// The line dimension behind every dimension entry, in the same order.
inline constexpr std::array<const LineDimension*, kDimensionEntryCount> kAllDimensions = [] {
  std::array<const LineDimension*, kDimensionEntryCount> entries{};
  std::size_t index = 0;
  for (const LineDescription& line : kLineCatalog) {
    for (const LineDimension& entry : line.dimensions) entries[index++] = &entry;
  }
  return entries;
}();

}  // namespace linecalc
