#include "cli/csv_reader.h"

namespace pravelt_cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::vector<CsvRecord> ReadCsv(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  std::vector<CsvRecord> records;
  CsvRecord record;
  std::string field;
  bool quoted = false;
  bool recordOpen = false;
  const auto endField = [&] {
    record.push_back(std::move(field));
    field.clear();
  };
  const auto endRecord = [&] {
    endField();
    records.push_back(std::move(record));
    record.clear();
    recordOpen = false;
  };
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (pos + 1 < text.size() && text[pos + 1] == '"') {
        field += '"';
        ++pos;
      } else {
        quoted = false;
      }
      continue;
    }
    recordOpen = true;
    if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      endField();
    } else if (c == '\n') {
      endRecord();
    } else if (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
      // The LF that follows ends the record.
    } else {
      field += c;
    }
  }
  if (recordOpen || quoted) endRecord();
  return records;
}

}  // namespace pravelt_cli
