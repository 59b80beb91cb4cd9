// Runs the built program with tables of command lines and checks the exit
// code, the output and that nothing crashed or tripped a sanitizer.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calculator/core/program_version.h"
#include "program_runner.h"

namespace pravelt_cli_test {
namespace {

using Args = std::vector<std::string>;

struct CommandCase {
  CommandCase(Args a, int code, std::string out, std::string err, std::string in = "")
      : args(std::move(a)),
        exitCode(code),
        inOut(std::move(out)),
        inErr(std::move(err)),
        input(std::move(in)) {}

  Args args;
  int exitCode;
  std::string inOut;  // expected in standard output ("" for no check)
  std::string inErr;  // expected in standard error ("" for no check)
  std::string input;  // standard input
};

void PrintTo(const CommandCase& c, std::ostream* os) {
  for (const std::string& arg : c.args) *os << '[' << arg.substr(0, 40) << "] ";
}

void ExpectRun(const CommandCase& c, const ProgramRun& run) {
  ASSERT_TRUE(run.exited) << "the program died of a signal; stderr: " << run.err;
  EXPECT_FALSE(SanitizerReported(run)) << run.err;
  EXPECT_EQ(run.exitCode, c.exitCode) << "stderr: " << run.err;
  EXPECT_NE(run.out.find(c.inOut), std::string::npos) << run.out;
  EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

class CommandTable : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandTable, ExitCodeAndMessages) {
  ExpectRun(GetParam(), RunProgram(GetParam().args, GetParam().input));
}

// Successful runs, engine failures (1) and usage errors (2), each naming
// what is wrong.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandTable,
    testing::Values(
        CommandCase{
            {"analyze", "microstrip"}, 0, "Impedance                       43.27899 Ohm", ""},
        CommandCase{{"analyze", "stripline", "--width", "0.5mm", "--height", "1.6mm"},
                    0,
                    "Width                                0.5 mm",
                    ""},
        CommandCase{{"analyze", "slotline", "--csv"}, 0, "fc[GHz],lambda_s[um]\nslotline,", ""},
        CommandCase{{"analyze", "gcpw", "--width", "5mil", "--freq", "2400MHz"},
                    0,
                    "Width                                  5 mil",
                    ""},
        CommandCase{{"analyze", "microstrip", "--loss-unit", "dB/m", "--beta-unit", "rad/m"},
                    0,
                    "35.11768 dB/m",
                    ""},
        CommandCase{
            {"synthesize", "cpw", "--z0", "50", "--elength", "1.2rad", "--length-unit", "mm"},
            0,
            "Gap",
            ""},
        CommandCase{{"analyze", "microstrip", "--width", "2um"}, 1, "", "pravelt: Width"},
        CommandCase{{"synthesize", "microstrip", "--z0", "1000"}, 1, "", "Unable to synthesize"},
        CommandCase{{"analyze", "microstrip", "--width", "1e308m"},
                    1,
                    "",
                    "Evaluation error. Try different parameters"},
        CommandCase{{"analyze", "coax"}, 2, "", "coax not in"},
        CommandCase{{"analyze", "microstrip", "--width", "10furlong"},
                    2,
                    "",
                    "--width: Width unit \"furlong\" is unknown (units: um, mm, cm, m, mil, inch)"},
        CommandCase{{"analyze", "microstrip", "--freq", "ten"},
                    2,
                    "",
                    "--freq: Frequency parameter syntax error"},
        CommandCase{{"analyze", "microstrip", "--er", "0.5"},
                    2,
                    "",
                    "--er: Dielectric Constant must be greater than or equal to 1"},
        CommandCase{
            {"analyze", "microstrip", "--er", "12.9x"}, 2, "", "Dielectric Constant takes no unit"},
        CommandCase{{"analyze", "microstrip", "--freq"}, 2, "", "--freq"},
        CommandCase{
            {"analyze", "microstrip", "--gap", "10"}, 2, "", "--gap: microstrip has no gap"},
        CommandCase{
            {"analyze", "slotline", "--thickness", "1"}, 2, "", "slotline has no thickness"},
        CommandCase{{"analyze", "microstrip", "--z0", "50"}, 2, "", "--z0"},
        CommandCase{{"analyze", "microstrip", "--length-unit", "furlong"}, 2, "", "unknown unit"},
        CommandCase{{"analyze", "microstrip", "--json", "--csv"}, 2, "", "excludes"},
        CommandCase{{"synthesize", "microstrip"}, 2, "", "--z0"},
        CommandCase{{"synthesize", "microstrip", "--z0", "50", "--width", "100"},
                    2,
                    "",
                    "--width: width is what synthesizing a microstrip finds"},
        CommandCase{
            {"synthesize", "stripline", "--z0", "50", "--length", "1mm"}, 2, "", "--length"},
        CommandCase{{}, 2, "", "subcommand"}, CommandCase{{"calculate"}, 2, "", ""},
        CommandCase{{"--help"}, 0, "analyze", ""},
        CommandCase{
            {"--version"}, 0, std::string("pravelt ") + linecalc::kProgramVersion + "\n", ""},
        CommandCase{{"analyze", "--help"}, 0, "--width", ""},
        CommandCase{{"synthesize", "--help"}, 0, "--elength", ""},
        CommandCase{{"sweep", "--help"}, 0, "--vary", ""},
        CommandCase{{"batch", "--help"}, 0, "FILE", ""},
        CommandCase{{"batch", "/nonexistent/cases.csv"}, 2, "", "cannot read"}));

// Hostile arguments: none may crash or trip a sanitizer; each is refused as
// a usage error, or reaches the engine and is refused there.
INSTANTIATE_TEST_SUITE_P(
    Hostile, CommandTable,
    testing::Values(
        CommandCase{{"analyze", "microstrip", "--width", ""}, 2, "", "syntax error"},
        CommandCase{{"analyze", "microstrip", "--width", "   "}, 2, "", "syntax error"},
        CommandCase{{"analyze", "microstrip", "--freq", "1e400"}, 2, "", "parameter to large"},
        CommandCase{{"analyze", "microstrip", "--freq", "1e-400"}, 2, "", "parameter to small"},
        CommandCase{{"analyze", "microstrip", "--freq", "1e308GHz"}, 2, "", "parameter to large"},
        CommandCase{{"analyze", "microstrip", "--height", "1e-320"}, 2, "", "parameter to small"},
        CommandCase{{"analyze", "microstrip", "--er", "1e300"}, 1, "", ""},
        CommandCase{{"analyze", "microstrip", "--cond", "1e300"}, 0, "Loss", ""},
        CommandCase{{"analyze", "microstrip", "--freq", "1e300Hz"}, 1, "", ""},
        CommandCase{{"analyze", "microstrip", "--length", "1e300m"}, 0, "Electrical length", ""},
        CommandCase{{"analyze", "microstrip", "--freq", "nan"}, 2, "", "syntax error"},
        CommandCase{{"analyze", "microstrip", "--freq", "NaN"}, 2, "", "syntax error"},
        CommandCase{{"analyze", "microstrip", "--freq", "inf"}, 2, "", "syntax error"},
        CommandCase{{"analyze", "microstrip", "--freq=-inf"}, 2, "", "syntax error"},
        CommandCase{{"analyze", "microstrip", "--freq", "Infinity"}, 2, "", "syntax error"},
        CommandCase{{"analyze", "microstrip", "--freq", "0x1p3"}, 2, "", ""},
        CommandCase{{"analyze", "microstrip", "--width=-100um"}, 2, "", "must be greater than 0"},
        CommandCase{{"analyze", "microstrip", "--tand", "-0.001"}, 2, "", "Loss Tangent"},
        CommandCase{{"analyze", "microstrip", "--thickness", "-0"}, 0, "Thickness", ""},
        CommandCase{{"analyze", "microstrip", "--height", std::string(10000, '9')},
                    2,
                    "",
                    "longer than 63 characters"},
        CommandCase{
            {"analyze", "microstrip", "--height", "1" + std::string(10000, ' ')}, 1, "", ""},
        CommandCase{
            {"analyze", "microstrip", "--width", std::string(10000, 'x')}, 2, "", "syntax error"},
        CommandCase{{"analyze", "microstrip", "--width", "1" + std::string(10000, 'm')},
                    2,
                    "",
                    "is unknown"},
        CommandCase{{"analyze", std::string(10000, 'a')}, 2, "", ""},
        CommandCase{{"analyze", "microstrip", "--width", "\xff\xfe\x01"}, 2, "", "syntax error"},
        CommandCase{{"analyze", "microstrip", "--width", "5\xff"}, 2, "", "\\xFF"},
        CommandCase{{"synthesize", "microstrip", "--z0", "0"}, 2, "", "Impedance"},
        CommandCase{{"synthesize", "microstrip", "--z0", "1e300"}, 1, "", ""},
        CommandCase{
            {"synthesize", "microstrip", "--z0", "50", "--elength", "1e308", "--freq", "1e-200GHz"},
            1,
            "",
            "not a finite number"},
        CommandCase{{"sweep", "microstrip", "--vary", ""}, 2, "", "--vary"},
        CommandCase{{"sweep", "microstrip", "--vary", "="}, 2, "", "unknown quantity"},
        CommandCase{{"sweep", "microstrip", "--vary", "freq=..:"}, 2, "", "point count"},
        CommandCase{{"sweep", "microstrip", "--vary", "freq=1..2:0"}, 2, "", "point count"},
        CommandCase{{"sweep", "microstrip", "--vary", "freq=1..2:-3"}, 2, "", "point count"},
        CommandCase{{"sweep", "microstrip", "--vary", "freq=1..2:99999999999999999999"},
                    2,
                    "",
                    "point count"},
        CommandCase{{"sweep", "microstrip", "--vary", "freq=1..2:1e3"}, 2, "", "point count"},
        CommandCase{{"sweep", "microstrip", "--vary", "freq=1..2:3:lin"}, 2, "", "log"},
        CommandCase{{"sweep", "microstrip", "--vary", "freq=1-2:3"}, 2, "", "START..STOP"},
        CommandCase{{"sweep", "microstrip", "--vary", "length=0..1mm:3:log"}, 2, "", "above 0"},
        CommandCase{{"sweep", "microstrip", "--vary", "freq=nan..inf:3"}, 2, "", "syntax error"},
        CommandCase{{"sweep", "microstrip", "--vary", "eeff=1..2:3"}, 2, "", "unknown quantity"},
        CommandCase{{"sweep", "microstrip", "--vary", "gap=1..2:3"}, 2, "", "no gap"},
        // Quantities the model ignores: every row would be the same.
        CommandCase{{"sweep", "gcpw", "--vary", "cond=1e7..5e7:3"}, 2, "", "not computed"},
        CommandCase{{"sweep", "slotline", "--vary", "tand=0.001..0.002:3"}, 2, "", "not computed"},
        CommandCase{
            {"sweep", "microstrip", "--vary", "width=1..2:3", "--z0", "50"}, 2, "", "finds"},
        CommandCase{{"sweep", "microstrip", "--vary", "freq=1..2:3", "--freq", "3"}, 2, "", "both"},
        CommandCase{{"sweep", "microstrip", "--vary", "elength=1..2:3"}, 2, "", "z0"},
        CommandCase{{"sweep", "microstrip", "--vary", "freq=" + std::string(10000, '1') + "..2:3"},
                    2,
                    "",
                    "longer than 63"},
        CommandCase{{"sweep", "microstrip", "--vary", std::string(10000, '=')}, 2, "", ""}));

TEST(Sweep, PointsAreComputedInTheStartUnitAndEndExactlyAtStop) {
  const ProgramRun run = RunProgram({"sweep", "microstrip", "--vary", "freq=1GHz..2GHz:11"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "freq[GHz],z0,eeff,loss[dB/um],beta[deg/um],elength[deg],error");
  const char* expected[] = {"1,",   "1.1,", "1.2,", "1.3,", "1.4,", "1.5,",
                            "1.6,", "1.7,", "1.8,", "1.9,", "2,"};
  for (std::size_t row = 0; row < 11; ++row) {
    EXPECT_EQ(lines[row + 1].rfind(expected[row], 0), 0u) << lines[row + 1];
    EXPECT_EQ(lines[row + 1].back(), ',');  // empty error column
  }
}

TEST(Sweep, MatchesSingleAnalysesToTheLastDigit) {
  const ProgramRun sweep =
      RunProgram({"sweep", "microstrip", "--vary", "freq=10..20:2:log", "--json"});
  const ProgramRun single = RunProgram({"analyze", "microstrip", "--freq", "20", "--json"});
  ASSERT_EQ(sweep.exitCode, 0);
  const auto point = nlohmann::json::parse(Lines(sweep.out).at(1));
  const auto analysis = nlohmann::json::parse(single.out);
  for (const char* key : {"z0", "eeff", "loss", "beta", "elength"}) {
    EXPECT_EQ(point.at(key).get<double>(), analysis.at(key).get<double>()) << key;
  }
  EXPECT_EQ(point.at("units").at("freq"), "GHz");
}

TEST(Sweep, FailingPointsCarryTheEngineMessageAndTheSweepGoesOn) {
  const ProgramRun run = RunProgram({"sweep", "microstrip", "--vary", "width=1um..10um:10"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("points failed"), std::string::npos);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_NE(lines[1].find("W/H"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[10].back(), ',') << lines[10];
}

TEST(Sweep, SynthesisPerPointWithZ0) {
  const ProgramRun run = RunProgram({"sweep", "stripline", "--vary", "z0=30..70:5", "--er", "4.3",
                                     "--table", "--length-unit", "mil"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(SanitizerReported(run)) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_NE(lines[0].find("width[mil]"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("length[mil]"), std::string::npos) << lines[0];
}

TEST(Batch, OneResultRowPerCaseAndFailingRowsCarryTheirMessage) {
  const std::string input =
      "name,type,width[mil],height[mil],er,freq[GHz],z0\n"
      "clock,microstrip,10,5,4.3,1,\n"
      "\n"
      "\"feed, 50 ohm\",microstrip,,5,4.3,1,50\n"
      "bad,microstrip,0,5,4.3,1,\n"
      "odd,coax,10,5,4.3,1,\n"
      "slot,slotline,,25mil,9.8,5,\n";
  const ProgramRun run = RunProgram({"batch"}, input);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("2 of 5 rows failed"), std::string::npos) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 6u) << run.out;
  EXPECT_EQ(lines[0],
            "name,type,width[mil],gap[um],height[mil],thickness[um],freq[GHz],cond[S/m],"
            "length[um],tand,er,z0,elength[deg],eeff,loss[dB/um],beta[deg/um],fc[GHz],"
            "lambda_s[um],error");
  EXPECT_EQ(lines[1].rfind("clock,microstrip,10,,5,1,1,4.1e+07,1000,5e-04,4.3,", 0), 0u)
      << lines[1];
  EXPECT_EQ(lines[2].rfind("\"feed, 50 ohm\",microstrip,", 0), 0u) << lines[2];
  EXPECT_NE(lines[2].find(",50,1,"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("Width must be greater than 0"), std::string::npos) << lines[3];
  EXPECT_NE(lines[4].find("unknown line type \"\"coax\"\""), std::string::npos) << lines[4];
  EXPECT_EQ(lines[5].rfind("slot,slotline,,", 0), 0u) << lines[5];
  EXPECT_EQ(lines[5].back(), ',') << lines[5];
}

TEST(Batch, JsonLinesStayValidWithBinaryBytesInTheFile) {
  std::string input = "name,type,width\n";
  input += std::string("\xff\xfe\x00\x01", 4) + ",microstrip,\x80\x81\n";
  input += "ok,microstrip,100\n";
  input += std::string(10000, 'z') + ",microstrip," + std::string(10000, '7') + "\n";
  input += "\"open quote,microstrip\n";
  const std::string path = WriteTempFile(input);
  const ProgramRun run = RunProgram({"batch", path, "--json"});
  std::remove(path.c_str());
  ASSERT_TRUE(run.exited);
  EXPECT_FALSE(SanitizerReported(run)) << run.err;
  EXPECT_EQ(run.exitCode, 1);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 4u);
  for (const std::string& line : lines) {
    EXPECT_TRUE(nlohmann::json::accept(line)) << line;
  }
  EXPECT_TRUE(nlohmann::json::parse(lines[0]).contains("error"));
  EXPECT_FALSE(nlohmann::json::parse(lines[1]).contains("error"));
}

// A batch file whose header is wrong is refused as a whole.
INSTANTIATE_TEST_SUITE_P(
    BatchHeaders, CommandTable,
    testing::Values(
        CommandCase{{"batch"}, 2, "", "needs a header row", ""},
        CommandCase{{"batch"}, 2, "", "\"type\" column", "width,height\n100,100\n"},
        CommandCase{{"batch"}, 2, "", "unknown column \"wdith\"", "type,wdith\n"},
        CommandCase{{"batch"}, 2, "", "unknown unit", "type,width[furlong]\n"},
        CommandCase{{"batch"}, 2, "", "takes no unit", "type,er[mm]\n"},
        CommandCase{{"batch"}, 2, "", "appears twice", "type,width,width\n"},
        CommandCase{{"batch"}, 2, "", "NAME[UNIT]", "type,width[mm\n"},
        CommandCase{{"batch"}, 2, "", "unknown column", "type,eeff\n"},
        CommandCase{{"batch"}, 2, "", "unknown column", std::string("type,\0\xff", 7) + "\n"},
        CommandCase{{"batch"}, 0, "microstrip,", "", "\xEF\xBB\xBFtype,er\nmicrostrip,4.3\r\n"},
        CommandCase{{"batch"}, 0, "type,", "", "type\n"}));

// Grounded CPW and slot line have no loss model. Their loss reads "not
// computed" in a table, null in JSON and an empty cell in CSV, and the
// conductivity and loss tangent they ignore are left out (absent from JSON,
// empty in CSV); lossy lines keep all three as numbers.
struct LossCase {
  Args args;
  bool hasLoss;
};

const std::vector<LossCase> kLossCases = {
    {{"analyze", "microstrip"}, true},
    {{"analyze", "cpw"}, true},
    {{"analyze", "gcpw"}, false},
    {{"analyze", "slotline"}, false},
    {{"synthesize", "gcpw", "--z0", "50"}, false},
};

// The cells of a CSV line whose fields hold no quotes.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream stream(line);
  for (std::string cell; std::getline(stream, cell, ',');) cells.push_back(cell);
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

// The index of the CSV header cell that is `key` or starts with "key[", or
// nothing.
std::optional<std::size_t> ColumnOf(const std::vector<std::string>& header,
                                    const std::string& key) {
  for (std::size_t index = 0; index < header.size(); ++index) {
    if (header[index] == key || header[index].rfind(key + "[", 0) == 0) return index;
  }
  return std::nullopt;
}

TEST(LossNotComputed, CaseTableJsonAndCsv) {
  const std::string notComputedRow = "Loss" + std::string(24, ' ') + "not computed\n";
  for (const LossCase& c : kLossCases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const ProgramRun table = RunProgram(c.args);
    ASSERT_EQ(table.exitCode, 0) << table.err;
    EXPECT_EQ(table.out.find(notComputedRow) != std::string::npos, !c.hasLoss) << table.out;
    EXPECT_EQ(table.out.find("\nConductivity ") != std::string::npos, c.hasLoss) << table.out;
    EXPECT_EQ(table.out.find("\nLoss tangent ") != std::string::npos, c.hasLoss) << table.out;

    Args jsonArgs = c.args;
    jsonArgs.push_back("--json");
    const ProgramRun json = RunProgram(jsonArgs);
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto object = nlohmann::json::parse(json.out);
    EXPECT_EQ(object.at("loss").is_number(), c.hasLoss) << json.out;
    EXPECT_EQ(object.at("loss").is_null(), !c.hasLoss) << json.out;
    EXPECT_EQ(object.at("units").contains("loss"), c.hasLoss) << json.out;
    EXPECT_EQ(object.contains("cond"), c.hasLoss) << json.out;
    EXPECT_EQ(object.contains("tand"), c.hasLoss) << json.out;

    Args csvArgs = c.args;
    csvArgs.push_back("--csv");
    const ProgramRun csv = RunProgram(csvArgs);
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const std::vector<std::string> lines = Lines(csv.out);
    ASSERT_EQ(lines.size(), 2u) << csv.out;
    const std::vector<std::string> header = Cells(lines[0]);
    const std::vector<std::string> row = Cells(lines[1]);
    ASSERT_EQ(header.size(), row.size()) << csv.out;
    const std::optional<std::size_t> loss = ColumnOf(header, "loss");
    ASSERT_TRUE(loss) << lines[0];
    EXPECT_EQ(row[*loss].empty(), !c.hasLoss) << lines[1];
    EXPECT_EQ(ColumnOf(header, "cond").has_value(), c.hasLoss) << lines[0];
    EXPECT_EQ(ColumnOf(header, "tand").has_value(), c.hasLoss) << lines[0];
  }
}

TEST(LossNotComputed, SweepOfAGroundedCpw) {
  const Args sweep = {"sweep", "gcpw", "--vary", "freq=1..3:3"};
  const ProgramRun csv = RunProgram(sweep);
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  const std::vector<std::string> lines = Lines(csv.out);
  ASSERT_EQ(lines.size(), 4u) << csv.out;
  const std::optional<std::size_t> loss = ColumnOf(Cells(lines[0]), "loss");
  ASSERT_TRUE(loss) << lines[0];
  for (std::size_t row = 1; row < lines.size(); ++row) {
    EXPECT_EQ(Cells(lines[row]).at(*loss), "") << lines[row];
    EXPECT_NE(Cells(lines[row]).at(1), "") << lines[row];  // the impedance is there
  }

  Args jsonArgs = sweep;
  jsonArgs.push_back("--json");
  const ProgramRun json = RunProgram(jsonArgs);
  ASSERT_EQ(json.exitCode, 0) << json.err;
  for (const std::string& line : Lines(json.out)) {
    const auto point = nlohmann::json::parse(line);
    EXPECT_TRUE(point.at("loss").is_null()) << line;
    EXPECT_TRUE(point.at("z0").is_number()) << line;
  }

  Args tableArgs = sweep;
  tableArgs.push_back("--table");
  const ProgramRun table = RunProgram(tableArgs);
  ASSERT_EQ(table.exitCode, 0) << table.err;
  const std::vector<std::string> tableLines = Lines(table.out);
  ASSERT_EQ(tableLines.size(), 4u) << table.out;
  for (std::size_t row = 1; row < tableLines.size(); ++row) {
    EXPECT_NE(tableLines[row].find("  not computed  "), std::string::npos) << tableLines[row];
  }
}

TEST(LossNotComputed, BatchMixingLineTypes) {
  const std::string input =
      "name,type,cond,tand\n"
      "m,microstrip,5.8e7,0.001\n"
      "g,gcpw,5.8e7,0.001\n"
      "s,slotline,,\n"
      "c,cpw,,\n";
  const bool hasLoss[] = {true, false, false, true};

  const ProgramRun csv = RunProgram({"batch"}, input);
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  const std::vector<std::string> lines = Lines(csv.out);
  ASSERT_EQ(lines.size(), 5u) << csv.out;
  const std::vector<std::string> header = Cells(lines[0]);
  for (std::size_t row = 0; row < 4; ++row) {
    SCOPED_TRACE(lines[row + 1]);
    const std::vector<std::string> cells = Cells(lines[row + 1]);
    ASSERT_EQ(cells.size(), header.size());
    for (const char* key : {"loss", "cond", "tand"}) {
      EXPECT_EQ(cells.at(*ColumnOf(header, key)).empty(), !hasLoss[row]) << key;
    }
    EXPECT_FALSE(cells.at(*ColumnOf(header, "z0")).empty());
  }

  const ProgramRun json = RunProgram({"batch", "--json"}, input);
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const std::vector<std::string> objects = Lines(json.out);
  ASSERT_EQ(objects.size(), 4u) << json.out;
  for (std::size_t row = 0; row < 4; ++row) {
    SCOPED_TRACE(objects[row]);
    const auto object = nlohmann::json::parse(objects[row]);
    EXPECT_EQ(object.at("loss").is_number(), hasLoss[row]);
    EXPECT_EQ(object.at("loss").is_null(), !hasLoss[row]);
    EXPECT_EQ(object.contains("cond"), hasLoss[row]);
    EXPECT_EQ(object.contains("tand"), hasLoss[row]);
  }
}

}  // namespace
}  // namespace pravelt_cli_test
