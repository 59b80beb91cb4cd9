/*
 * Checks that CsvField returns a text unchanged unless it holds a comma, a double quote, a line
 * feed or a carriage return; such a text is quoted, with inner quotes doubled.
 */
#include "calculator/core/csv_field.h"

#include <gtest/gtest.h>

#include <string_view>

namespace linecalc {
namespace {

TEST(CsvFieldTest, QuotesOnlyTextsThatWouldBreakTheRow) {
  const struct {
    std::string_view text;
    std::string_view field;
  } cases[] = {
      {"", ""},
      {"Width is too small (W/H < .05)", "Width is too small (W/H < .05)"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

}  // namespace
}  // namespace linecalc
