// `pravelt stackup-table`: the widths of every signal layer of the
// six-layer example for single-ended and differential targets, the same
// output on any number of threads and split into parts, and the usage
// errors. Fast accuracy keeps the syntheses quick.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "program_runner.h"

namespace pravelt_cli_test {
namespace {

using Args = std::vector<std::string>;
using Json = nlohmann::json;

const std::string kBoard = PRAVELT_DOCS_DIR "/stackups/six-layer-board.json";

Args TableArgs(const Args& extra) {
  Args args{"stackup-table", kBoard,   "--target",   "50",
            "--target-diff", "90,100", "--accuracy", "fast"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

std::string Succeeded(const Args& args) {
  const ProgramRun run = RunProgram(args);
  EXPECT_TRUE(run.exited) << run.err;
  EXPECT_FALSE(SanitizerReported(run)) << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return run.out;
}

std::vector<Json> Rows(const std::string& jsonLines) {
  std::vector<Json> rows;
  std::istringstream lines(jsonLines);
  for (std::string line; std::getline(lines, line);) rows.push_back(Json::parse(line));
  return rows;
}

TEST(StackupTable, EverySignalLayerMeetsEveryTarget) {
  const std::vector<Json> rows = Rows(Succeeded(TableArgs({"--json", "--length-unit", "um"})));
  ASSERT_EQ(rows.size(), 12U);  // L1, L3, L4, L6, each 50 ohm and two pairs
  const std::vector<std::string> kinds{"coated-microstrip", "diff-coated-microstrip",
                                       "diff-coated-microstrip"};
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Json& row = rows[k];
    const bool outer = k < 3 || k >= 9;
    EXPECT_EQ(row["layer"], std::vector<std::string>({"L1", "L3", "L4", "L6"})[k / 3]);
    EXPECT_EQ(row["kind"],
              outer ? kinds[k % 3] : std::string(k % 3 ? "diff-stripline" : "stripline"));
    EXPECT_NEAR(row["impedance"].get<double>() / row["target"].get<double>(), 1.0, 0.005) << k;
    if (k % 3) {
      EXPECT_EQ(row["spacing"], 150.0);  // held at the structure's
    }
  }
  // A higher target needs a narrower pair; the board is symmetric about its
  // middle, so L1 and L6 need the same widths.
  EXPECT_GT(rows[1]["width"].get<double>(), rows[2]["width"].get<double>());
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(rows[k]["width"], rows[9 + k]["width"]);
}

TEST(StackupTable, SolvingTheSpacingHoldsTheWidth) {
  const std::vector<Json> rows =
      Rows(Succeeded({"stackup-table", kBoard, "--target-diff", "100", "--solve", "spacing",
                      "--accuracy", "fast", "--json", "--length-unit", "um"}));
  ASSERT_EQ(rows.size(), 4U);
  for (const Json& row : rows) {
    EXPECT_DOUBLE_EQ(row["width"].get<double>(), 100.0);
    EXPECT_NEAR(row["impedance"].get<double>(), 100.0, 0.5);
  }
}

TEST(StackupTable, SameOutputOnAnyThreadsAndInParts) {
  // Quick builds split the single-ended rows only (four, still fewer than the
  // parts).
  const auto tableArgs = [](const Args& extra) {
    if (!kQuickTests) return TableArgs(extra);
    Args args{"stackup-table", kBoard, "--target", "50", "--accuracy", "fast"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  for (const std::string format : {"--csv", ""}) {  // "": the table
    Args whole = tableArgs({"--jobs", "1"});
    if (!format.empty()) whole.push_back(format);
    const std::string expected = Succeeded(whole);
    for (const int parts : {1, 13}) {  // 13: more parts than rows
      std::string joined;
      for (int part = 1; part <= parts; ++part) {
        Args args = tableArgs(
            {"--jobs", "2", "--shard", std::to_string(part) + "/" + std::to_string(parts)});
        if (!format.empty()) args.push_back(format);
        joined += Succeeded(args);
      }
      EXPECT_EQ(joined, expected) << format << " in " << parts;
    }
  }
}

TEST(StackupTable, BadInputIsAUsageError) {
  const std::vector<std::pair<Args, const char*>> cases{
      {{"stackup-table", kBoard}, "give --target or --target-diff"},
      {{"stackup-table", kBoard, "--target", "fifty"}, "--target: "},
      {{"stackup-table", kBoard, "--target-diff", "-5"}, "--target-diff: "},
      {{"stackup-table", PRAVELT_DOCS_DIR "/stackups/coax-round-shield.json", "--target", "50"},
       "describes no \"board\""},
      {{"stackup-table", "/nonexistent.json", "--target", "50"}, "cannot read"},
      {{"stackup-table", kBoard, "--target", "50", "--shard", "2/1"}, "--shard: expected"},
  };
  for (const auto& [args, message] : cases) {
    const ProgramRun run = RunProgram(args);
    EXPECT_EQ(run.exitCode, 2) << message << ": " << run.err;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

}  // namespace
}  // namespace pravelt_cli_test
