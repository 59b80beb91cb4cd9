#include "calculator/core/ini_document.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "calculator/core/ascii_case.h"

namespace linecalc {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

std::string WithoutControls(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(clean),
               [](char c) { return !IsControl(c); });
  return clean;
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  const std::size_t close = trimmed.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

struct Entry {
  std::string_view key;
  std::string_view value;
};

// The key and value of a "key=value" line; comments (';') and lines without
// '=' or without a key are no entries.
std::optional<Entry> ParseEntry(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = Trim(trimmed.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return Entry{key, Trim(trimmed.substr(equals + 1))};
}

bool IsEntryFor(std::string_view line, std::string_view key) {
  const std::optional<Entry> entry = ParseEntry(line);
  return entry && EqualIgnoringAsciiCase(entry->key, key);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  IniDocument document;
  for (std::string& line : SplitLines(text)) {
    if (const std::optional<std::string_view> name = SectionName(line)) {
      document.sections_.push_back(Section{std::string(*name), std::move(line), {}});
    } else if (document.sections_.empty()) {
      document.preamble_.push_back(std::move(line));
    } else {
      document.sections_.back().lines.push_back(std::move(line));
    }
  }
  return document;
}

std::string IniDocument::Serialize() const {
  std::string text;
  const auto appendLine = [&text](std::string_view line) {
    text += line;
    text += '\n';
  };
  std::for_each(preamble_.begin(), preamble_.end(), appendLine);
  for (const Section& section : sections_) {
    appendLine(section.header);
    std::for_each(section.lines.begin(), section.lines.end(), appendLine);
  }
  return text;
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
  const std::optional<std::size_t> index = FindSection(section);
  if (!index) return std::nullopt;
  for (const std::string& line : sections_[*index].lines) {
    const std::optional<Entry> entry = ParseEntry(line);
    if (entry && EqualIgnoringAsciiCase(entry->key, key)) return std::string(entry->value);
  }
  return std::nullopt;
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::string cleanKey = WithoutControls(key);
  std::vector<std::string>& lines = SectionForWriting(WithoutControls(section)).lines;
  std::string line = cleanKey + "=" + WithoutControls(value);

  const auto existing = std::find_if(lines.begin(), lines.end(),
                                     [&](const std::string& l) { return IsEntryFor(l, cleanKey); });
  if (existing != lines.end()) {
    *existing = std::move(line);
    return;
  }
  // Add after the section's last non-blank line, so blank lines that part
  // it from the next section stay where they are.
  const auto lastFilled = std::find_if(lines.rbegin(), lines.rend(),
                                       [](const std::string& l) { return !Trim(l).empty(); });
  lines.insert(lastFilled.base(), std::move(line));
}

std::optional<std::size_t> IniDocument::FindSection(std::string_view name) const {
  const auto found = std::find_if(sections_.begin(), sections_.end(), [name](const Section& s) {
    return EqualIgnoringAsciiCase(s.name, name);
  });
  if (found == sections_.end()) return std::nullopt;
  return static_cast<std::size_t>(found - sections_.begin());
}

IniDocument::Section& IniDocument::SectionForWriting(std::string_view name) {
  if (const std::optional<std::size_t> index = FindSection(name)) return sections_[*index];
  sections_.push_back(Section{std::string(name), "[" + std::string(name) + "]", {}});
  return sections_.back();
}

}  // namespace linecalc
