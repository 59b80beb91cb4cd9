#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli/csv_reader.h"
#include "cli/row_writer.h"

namespace pravelt_cli {
namespace {

class StringSink : public OutputSink {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

TEST(ReadCsv, QuotesLineEndsAndByteOrderMark) {
  const std::vector<CsvRecord> records = ReadCsv(
      "\xEF\xBB\xBF"
      "a,\"b,\"\"c\"\"\nd\",\r\n,\n\nlast");
  const std::vector<CsvRecord> expected{{"a", "b,\"c\"\nd", ""}, {"", ""}, {""}, {"last"}};
  EXPECT_EQ(records, expected);
}

TEST(ReadCsv, KeepsNulBytesAndRunsAnOpenQuoteToTheEnd) {
  const std::vector<CsvRecord> records = ReadCsv(std::string("x\0y,\"open\nz", 11));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], (CsvRecord{std::string("x\0y", 3), "open\nz"}));
}

TEST(RowWriter, CsvNumbersRoundTripAndTextsAreQuoted) {
  StringSink sink;
  {
    OutputBuffer out(sink);
    const std::unique_ptr<RowWriter> writer = MakeRowWriter(OutputFormat::Csv, false, out);
    const std::vector<Column> columns{
        {"type", "", "", false, ""}, {"z0", "", "", true, "Ohm"}, {"freq", "GHz", "", false, ""}};
    writer->Start(columns);
    const std::vector<Cell> cells{Cell::Text("a,\"b\""), Cell::Number(0.1 + 0.2), Cell{}};
    writer->Row(cells);
  }
  EXPECT_EQ(sink.text, "type,z0,freq[GHz]\n\"a,\"\"b\"\"\",0.30000000000000004,\n");
}

TEST(RowWriter, JsonHasUnitsAndNullForNonFiniteNumbers) {
  StringSink sink;
  {
    OutputBuffer out(sink);
    const std::unique_ptr<RowWriter> writer = MakeRowWriter(OutputFormat::Json, false, out);
    const std::vector<Column> columns{
        {"loss", "dB/m", "", true, ""}, {"eeff", "", "", true, ""}, {"error", "", "", true, ""}};
    writer->Start(columns);
    const std::vector<Cell> cells{Cell::Number(1e-5), Cell::Number(std::nan("")), Cell{}};
    writer->Row(cells);
  }
  EXPECT_EQ(sink.text, "{\"loss\":1e-05,\"eeff\":null,\"units\":{\"loss\":\"dB/m\"}}\n");
}

}  // namespace
}  // namespace pravelt_cli
