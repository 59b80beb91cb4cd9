#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pravelt_cli {

using CsvRecord = std::vector<std::string>;

// Splits CSV text into records of fields: fields separated by commas,
// records ending with LF or CRLF; a field in double quotes may hold commas,
// line breaks and doubled quotes. A UTF-8 byte-order mark at the start is
// skipped; a quoted field left open runs to the end of the text. Any other
// bytes, NUL included, are kept as they are.
std::vector<CsvRecord> ReadCsv(std::string_view text);

}  // namespace pravelt_cli
