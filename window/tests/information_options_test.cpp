// The window program's --help and --version, answered without a display,
// and every other argument left to Qt and the window.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/core/program_version.h"
#include "window/information_options.h"

namespace zolmer {
namespace {

struct OptionsCase {
  std::vector<std::string> arguments;
  std::optional<int> exitCode;
  std::string inOutput;  // expected in the output ("" when nothing is written)
};

class InformationOptions : public testing::TestWithParam<OptionsCase> {};

TEST_P(InformationOptions, AnswersOrLeavesTheArguments) {
  std::vector<std::string> texts = GetParam().arguments;
  std::vector<char*> arguments;
  for (std::string& text : texts) arguments.push_back(text.data());
  std::ostringstream out;

  EXPECT_EQ(AnswerInformationOptions(arguments, out), GetParam().exitCode);
  if (GetParam().inOutput.empty()) {
    EXPECT_EQ(out.str(), "");
  } else {
    EXPECT_NE(out.str().find(GetParam().inOutput), std::string::npos) << out.str();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, InformationOptions,
    testing::Values(
        OptionsCase{{"--version"}, 0, std::string("zolmer ") + linecalc::kProgramVersion + "\n"},
        OptionsCase{{"--help"}, 0, "Usage: zolmer [OPTION]...\n"},
        OptionsCase{{"-platform", "offscreen", "--help"}, 0, "--screenshots FOLDER"},
        OptionsCase{{"--version", "--help"}, 0, "Options:"}, OptionsCase{{}, std::nullopt, ""},
        OptionsCase{{"-platform", "offscreen"}, std::nullopt, ""},
        OptionsCase{{"--screenshots", "pictures"}, std::nullopt, ""},
        OptionsCase{{"--versions"}, std::nullopt, ""}));

}  // namespace
}  // namespace zolmer
