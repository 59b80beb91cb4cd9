#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linecalc {

// A private-profile (INI) file held in memory: "[Section]" lines, each
// followed by "key=value" lines. Section and key names match without regard
// to case (ASCII). Reading never fails: lines that are neither a section nor
// an entry (comments, garbage) are kept as they are, and every section and key
// survives a rewrite, so settings written by other versions are not lost.
class IniDocument {
 public:
  static IniDocument Parse(std::string_view text);

  // The file text, one line per entry, lines ending in '\n'.
  std::string Serialize() const;

  // The value of the first entry `key` in the first section `section`, with
  // surrounding spaces and tabs removed; nothing when there is none.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Replaces the value of the first entry `key` of `section`, or adds the
  // entry after the section's last line (and the section at the end of the
  // file). Control characters, line breaks included, are dropped from the
  // section, key and value, so no text can break the file's structure.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

 private:
  struct Section {
    std::string name;
    std::string header;  // the "[name]" line as read or written
    std::vector<std::string> lines;
  };

  std::optional<std::size_t> FindSection(std::string_view name) const;
  Section& SectionForWriting(std::string_view name);

  std::vector<std::string> preamble_;  // lines before the first section
  std::vector<Section> sections_;
};

}  // namespace linecalc
