// The entry texts, the defaults and every stored settings file use '.' as
// the decimal separator, so parsing and formatting must ignore the locale.

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <locale>
#include <string>

#include "calculator/core/number_format.h"
#include "calculator/core/number_parse.h"
#include "window/settings_data.h"

namespace linecalc {
namespace {

class DecimalComma : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// Switches the C, C++ and Qt locales to ones with a decimal comma, as far as
// this system provides them, and restores them afterwards.
class CommaLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousC_ = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"}) {
      if (std::setlocale(LC_ALL, name) != nullptr) break;
    }
    previousCpp_ = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::c());
    std::locale::global(previousCpp_);
    std::setlocale(LC_ALL, previousC_.c_str());
  }

 private:
  std::string previousC_;
  std::locale previousCpp_;
};

TEST_F(CommaLocaleTest, EntriesAndDefaultsUseTheFullStop) {
  EXPECT_EQ(ParseNumberText("12.5").value, 12.5);
  EXPECT_EQ(ParseNumberText("12,5").error, NumberError::Syntax);
  EXPECT_EQ(FormatNumber(0.00012), "0.00012");
  EXPECT_EQ(FormatNumber(12345678.0), "1.234568E7");
  for (const EditFieldSetting& field : kEditFieldSettings) {
    EXPECT_EQ(ParseNumberText(field.defaultText).error, NumberError::None) << field.key;
  }
}

}  // namespace
}  // namespace linecalc
