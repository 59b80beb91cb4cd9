// --shard I/N on sweep and batch: the parts, run one after another and
// concatenated, are byte for byte the whole run's output, in every format,
// also when there are more parts than points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.h"

namespace pravelt_cli_test {
namespace {

using Args = std::vector<std::string>;

constexpr const char* kBatch =
    "type,name,width[mil],height[mil],er,freq[GHz]\n"
    "microstrip,a,10,5,4.3,1\n"
    "\n"
    "stripline,b,5,10,3.6,2\n"
    "microstrip,bad,-1,5,4.3,1\n"
    "cpw,c,10,8,4.3,5\n"
    "microstrip,d,20,10,3.0,10\n";

std::string Output(const Args& args, const std::string& input, int exitCode) {
  const ProgramRun run = RunProgram(args, input);
  EXPECT_TRUE(run.exited) << run.err;
  EXPECT_FALSE(SanitizerReported(run)) << run.err;
  EXPECT_EQ(run.exitCode, exitCode) << run.err;
  return run.out;
}

TEST(Shard, PartsConcatenateToTheWholeOutput) {
  struct Case {
    Args args;
    std::string input;
    int exitCode;  // the batch has a failing row, reported by the part that holds it
  };
  const std::vector<Case> cases{
      {{"sweep", "microstrip", "--vary", "freq=1GHz..10GHz:7"}, "", 0},
      {{"sweep", "stripline", "--vary", "height=10mil..20mil:4", "--z0", "50"}, "", 0},
      {{"batch", "-"}, kBatch, 1},
  };
  for (const Case& c : cases) {
    for (const std::string format : {"--csv", "--json", "--table"}) {
      Args whole = c.args;
      whole.push_back(format);
      const std::string expected = Output(whole, c.input, c.exitCode);
      ASSERT_FALSE(expected.empty());
      const std::vector<int> partCounts =
          kQuickTests ? std::vector<int>{3} : std::vector<int>{2, 3, 9};
      for (const int parts : partCounts) {
        std::string joined;
        for (int part = 1; part <= parts; ++part) {
          Args args = whole;
          args.insert(args.end(), {"--jobs", "2", "--shard",
                                   std::to_string(part) + "/" + std::to_string(parts)});
          const ProgramRun run = RunProgram(args, c.input);
          EXPECT_TRUE(run.exitCode == 0 || run.exitCode == c.exitCode) << run.err;
          joined += run.out;
        }
        EXPECT_EQ(joined, expected) << c.args[0] << " " << format << " in " << parts;
      }
    }
  }
}

TEST(Shard, MalformedPartIsAUsageError) {
  for (const char* bad : {"0/3", "4/3", "1", "a/b", "1/3/3"}) {
    const ProgramRun run =
        RunProgram({"sweep", "microstrip", "--vary", "freq=1GHz..2GHz:3", "--shard", bad});
    EXPECT_EQ(run.exitCode, 2) << bad;
    EXPECT_NE(run.err.find("--shard: expected I/N"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
}  // namespace pravelt_cli_test
