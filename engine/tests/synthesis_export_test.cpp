/*
 * Checks the exported transmission-line synthesis calls against their matching analysis calls. A
 * LineType pairs the two behind one signature, so the same checks run over microstrip, stripline,
 * both coplanar types and slot line. Round trips take a target impedance from an analysis,
 * synthesize a dimension for it, and analyse that dimension again. Failure cases compare the code,
 * the last-error text, the entry value and whether eeff was written. The last-error text is shared
 * state: synthesizeFresh plants a marker in it before the call, and finishSynthesis copies it out
 * right afterwards.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "last_model_error.h"
#include "pravelt.h"

namespace {

// Fills result fields before a call, so a field that still equals it afterwards was not written.
// The failure test depends on this to tell whether an analysis delivered eeff.
constexpr double kUntouched = -12345.0;
// Planted as the last-error text before a synthesis. Reading it back after a success shows that
// the call left the text alone.
constexpr const char* kUntouchedMessage = "(untouched)";
// 5.8e7 S/m times 0.0254 m per inch gives 1,473,200 S/inch, in keeping with lengths given in
// inches.
constexpr double kSigma = 5.8e7 * 0.0254;  // copper, S/inch

// Everything a line needs, whichever of its dimensions is solved; `x` is the
// solved one (W/H, the gap in inches, or G/H).
struct Line {
  // The microstrip grid runs both 0 and 1. The slot line passes it to the synthesis only, since
  // its analysis call takes no such argument.
  std::int16_t flag = 1;
  // Read only by the two coplanar types, where the solved variable is the gap and u * h stays
  // fixed. For the other types it has no effect.
  double u = 1.0;
  double h = 0.025;
  double t = 0.0007;
  double er = 4.5;
  double tand = 0.001;
  double f = 1e9;
  double sigma = kSigma;
};

// Creating it with empty braces sets code to 0 but leaves the doubles at kUntouched, because
// default member initializers still apply. A result of 0 in code therefore means success only once
// the call has assigned it.
struct Analysis {
  int code;
  double loss = kUntouched, z0 = kUntouched, eeff = kUntouched;
};

struct Synthesis {
  int code;
  // Passed by address, so it carries the entry value in and the solution out. On failure the tests
  // expect the entry value back unchanged.
  double x;  // the solved variable after the call
  double loss = kUntouched, eeff = kUntouched;
  // An owned copy of the last-error text, taken just after the call, so later calls that change
  // the text do not alter this result.
  std::string message;
  // The pointer handed out by the synthesis call itself, kept apart from message so that its
  // address can be compared with the one GETLASTMODELERROR returns.
  const char* msg = nullptr;
};

// One line type: its analysis at solved value x and its synthesis.
struct LineType {
  const char* name;
  std::function<Analysis(const Line&, double x)> analyse;
  std::function<Synthesis(const Line&, double z0, double entry)> synthesize;
};

// Completes a result by copying the shared last-error text into it. It has to run before another
// model call or setLastModelError can replace that text, which is why each synthesize lambda
// returns through it. The string assignment needs a non-null pointer.
Synthesis finishSynthesis(Synthesis s) {
  const char* text = nullptr;
  GETLASTMODELERROR(&text);
  s.message = text;
  return s;
}

// The solved variable is W/H. The analysis takes it by value, while the synthesis takes its
// address. The target z0 goes in by value between the loss and eeff outputs, in the place where
// the analysis has its z0 output.
const LineType kMicrostrip{"microstrip",
                           [](const Line& l, double x) {
                             Analysis a{};
                             a.code = MSTRIP(l.flag, x, l.h, l.t, l.er, l.tand, l.f, l.sigma,
                                             &a.loss, &a.z0, &a.eeff);
                             return a;
                           },
                           [](const Line& l, double z0, double entry) {
                             Synthesis s{};
                             s.x = entry;
                             s.code = MSTRIP_SYNTH(l.flag, &s.x, l.h, l.t, l.er, l.tand, l.f,
                                                   l.sigma, &s.loss, z0, &s.eeff, &s.msg);
                             return finishSynthesis(s);
                           }};

const LineType kStripline{"stripline",
                          [](const Line& l, double x) {
                            Analysis a{};
                            a.code = SSTRIP(l.flag, x, l.h, l.t, l.er, l.tand, l.f, l.sigma,
                                            &a.loss, &a.z0, &a.eeff);
                            return a;
                          },
                          [](const Line& l, double z0, double entry) {
                            Synthesis s{};
                            s.x = entry;
                            s.code = SSTRIP_SYNTH(l.flag, &s.x, l.h, l.t, l.er, l.tand, l.f,
                                                  l.sigma, &s.loss, z0, &s.eeff, &s.msg);
                            return finishSynthesis(s);
                          }};

// Here x is the gap in inches, not a ratio, and l.u is passed ahead of it as a fixed input.
// Swapping the two would still compile, as both are doubles.
const LineType kCpw{"cpw",
                    [](const Line& l, double x) {
                      Analysis a{};
                      a.code = CPW_M(l.flag, l.u, x, l.h, l.t, l.er, l.tand, l.f, l.sigma, &a.loss,
                                     &a.z0, &a.eeff);
                      return a;
                    },
                    [](const Line& l, double z0, double entry) {
                      Synthesis s{};
                      s.x = entry;
                      s.code = CPW_SYNTH(l.flag, l.u, &s.x, l.h, l.t, l.er, l.tand, l.f, l.sigma,
                                         &s.loss, z0, &s.eeff, &s.msg);
                      return finishSynthesis(s);
                    }};

const LineType kGroundedCpw{"grounded cpw",
                            [](const Line& l, double x) {
                              Analysis a{};
                              a.code = CPWG_M(l.flag, l.u, x, l.h, l.t, l.er, l.tand, l.f, l.sigma,
                                              &a.loss, &a.z0, &a.eeff);
                              return a;
                            },
                            [](const Line& l, double z0, double entry) {
                              Synthesis s{};
                              s.x = entry;
                              s.code = CPWG_SYNTH(l.flag, l.u, &s.x, l.h, l.t, l.er, l.tand, l.f,
                                                  l.sigma, &s.loss, z0, &s.eeff, &s.msg);
                              return finishSynthesis(s);
                            }};

const LineType kSlotLine{"slot line",
                         [](const Line& l, double x) {
                           Analysis a{};
                           // SLOT has two further outputs that the tests do not compare, so they
                           // land in locals and are dropped.
                           double fc = 0, lambdaS = 0;
                           // A constant 0.0 is passed where the other analyses take l.t, and
                           // SLOT_SYNTH has no such argument, so changing t on a slot line has no
                           // effect.
                           a.code = SLOT(x, l.h, 0.0, l.er, l.tand, l.f, l.sigma, &a.loss, &a.z0,
                                         &a.eeff, &fc, &lambdaS);
                           return a;
                         },
                         [](const Line& l, double z0, double entry) {
                           Synthesis s{};
                           s.x = entry;
                           s.code = SLOT_SYNTH(l.flag, &s.x, l.h, l.er, l.tand, l.f, l.sigma,
                                               &s.loss, z0, &s.eeff, &s.msg);
                           return finishSynthesis(s);
                         }};

// Builds a variation of the default line, so a test case names only the fields that matter to it.
Line with(std::function<void(Line&)> change) {
  Line l;
  change(l);
  return l;
}

// Plants the marker before synthesizing. Without it, a message left by an earlier failure could
// pass for one from this call, and a success could not be shown to leave the text alone.
Synthesis synthesizeFresh(const LineType& type, const Line& line, double z0, double entry = 0.5) {
  pravelt::setLastModelError(kUntouchedMessage);
  return type.synthesize(line, z0, entry);
}

// ---------------------------------------------------------------------------
// Round trips: a target taken from the analysis at a dimension inside the
// search interval is met by the synthesized dimension.

struct RoundTripSet {
  const LineType* type;
  std::vector<Line> lines;
  std::function<std::pair<double, double>(const Line&)> interval;  // of the solved variable
};

// Builds the full cross product of the lists; tand and sigma keep their defaults. The microstrip
// grid gives 1 * 3 * 3 * 5 * 4 * 2 = 360 lines, hence 1800 round trips at five dimensions each. An
// empty list would give no lines, and the test would then pass without checking anything.
std::vector<Line> gridOf(const std::vector<double>& us, const std::vector<double>& hs,
                         const std::vector<double>& ts, const std::vector<double>& ers,
                         const std::vector<double>& fs, const std::vector<std::int16_t>& flags) {
  std::vector<Line> lines;
  for (double u : us)
    for (double h : hs)
      for (double t : ts)
        for (double er : ers)
          for (double f : fs)
            for (std::int16_t flag : flags) {
              Line l;
              l.flag = flag;
              l.u = u;
              l.h = h;
              l.t = t;
              l.er = er;
              l.f = f;
              lines.push_back(l);
            }
  return lines;
}

// The ASSERT macros return from this function, so the first broken line ends the whole set, and
// the function has to return void. The EXPECT checks let the remaining lines run.
void expectRoundTrips(const RoundTripSet& set) {
  for (const Line& line : set.lines) {
    const auto [lo, hi] = set.interval(line);
    // Dimensions spread over the interval, log-spaced, kept off its ends.
    for (double fraction : {0.02, 0.2, 0.5, 0.8, 0.98}) {
      // Both ends must be positive for this spacing. For microstrip with h = 0.025 and t = 0.0007
      // the interval is 0.056 to 20, so fraction 0.5 gives sqrt(0.056 * 20), about 1.06.
      const double x = lo * std::pow(hi / lo, fraction);
      const Analysis target = set.type->analyse(line, x);
      SCOPED_TRACE(testing::Message()
                   << set.type->name << " u " << line.u << " h " << line.h << " t " << line.t
                   << " er " << line.er << " f " << line.f << " flag " << line.flag << " x " << x
                   << " z0 " << target.z0);
      ASSERT_EQ(target.code, 0);
      const Synthesis s = synthesizeFresh(*set.type, line, target.z0);
      ASSERT_EQ(s.code, 0) << s.message;
      EXPECT_EQ(s.message, kUntouchedMessage);  // success leaves the text alone
      const Analysis back = set.type->analyse(line, s.x);
      ASSERT_EQ(back.code, 0);
      // Impedances are compared rather than dimensions, with a relative tolerance: a 50 ohm target
      // may be missed by 0.0005 ohm.
      EXPECT_NEAR(back.z0, target.z0, 1e-5 * target.z0);
      // The last evaluation was at the returned value.
      EXPECT_EQ(s.loss, back.loss);
      EXPECT_EQ(s.eeff, back.eeff);
    }
  }
}

TEST(SynthesisRoundTrip, Microstrip) {
  expectRoundTrips({&kMicrostrip,
                    gridOf({1.0}, {0.01, 0.025, 0.062}, {0.0, 0.0007, 0.0014},
                           {1.0, 2.2, 4.5, 9.8, 16.0}, {1e8, 1e9, 10e9, 40e9}, {0, 1}),
                    [](const Line& l) {
                      // The lower end grows with the metal thickness: t = 0.0014 on h = 0.01 gives
                      // 0.28, while t = 0 falls back to 0.05.
                      return std::pair{std::max(0.05, 2 * l.t / l.h), 20.0};
                    }});
}

TEST(SynthesisRoundTrip, Stripline) {
  expectRoundTrips({&kStripline,
                    gridOf({1.0}, {0.02, 0.062, 0.125}, {0.0, 0.0007, 0.0014}, {2.2, 4.5, 10.2},
                           {1e9, 10e9}, {1}),
                    [](const Line& l) {
                      // For t = 0.0014 and h = 0.02 the lower end is 0.175; for thin metal on a
                      // tall line the floor of 0.1 applies.
                      return std::pair{std::max(0.1, 2.5 * l.t / l.h), 10.0};
                    }});
}

// The thickness list starts above 0 because this analysis fails at t = 0, as the failure cases
// show.
TEST(SynthesisRoundTrip, CoplanarWaveguide) {
  expectRoundTrips(
      {&kCpw,
       gridOf({0.05, 0.2, 0.4}, {0.025, 0.062}, {0.0004, 0.0014}, {2.2, 6.15, 12.9}, {1e9, 10e9},
              {1}),
       [](const Line& l) {
         // The gap at which u * h plus two gaps spans a tenth of the wavelength in the dielectric,
         // in inches. Setting 10 * (u * h + 2 * gap) equal to the wavelength and solving for the
         // gap gives the division by 20.
         const double lambdaGap =
             (1 / std::sqrt(1.256637061435917e-6 * l.er * 8.854185e-12) / l.f / 0.0254 -
              10 * l.u * l.h) /
             20;
         // The second bound keeps u * h plus two gaps within half the height. With u = 0.2 and h =
         // 0.025 the interval runs from 0.00005 to 0.00375. At u = 0.5 the upper end would reach
         // 0, so the grid stops at 0.4.
         return std::pair{l.u * l.h / 100, std::min(lambdaGap, (0.5 - l.u) * l.h * 0.5)};
       }});
}

TEST(SynthesisRoundTrip, GroundedCoplanarWaveguide) {
  expectRoundTrips(
      {&kGroundedCpw,
       gridOf({0.1, 1.0, 4.0}, {0.025, 0.062}, {0.0, 0.0007}, {2.2, 6.15, 12.9}, {1e9}, {1}),
       [](const Line& l) {
         // With t = 0.0007 and h = 0.025 the interval is only 0.0035 to 0.005. At t = 0 the second
         // term keeps the lower end above zero, which the log spacing needs.
         return std::pair{std::max(5 * l.t, l.u * l.h / 100), l.h / 5};
       }});
}

TEST(SynthesisRoundTrip, SlotLine) {
  // Heights and frequencies keep H within the fits' window of wavelengths.
  expectRoundTrips({&kSlotLine,
                    gridOf({0.5}, {0.025, 0.05}, {0.0},
                           {2.22, 3.0, 3.8, 6.15, 9.79, 9.8, 12.9, 20.0}, {6e9, 12e9}, {1}),
                    [](const Line& l) {
                      // The lower end jumps at er = 9.8, so the grid holds both 9.79 and 9.8 to
                      // cover either side. The u value of 0.5 in the grid is not read by slot line
                      // calls.
                      return std::pair{l.er >= 9.8 ? 0.02 : 0.0015, 1.0};
                    }});
}

TEST(SynthesisRoundTrip, StartingValueDoesNotMatter) {
  const Line narrowCpw = with([](Line& l) { l.u = 0.2; });
  // The default 1 GHz is refused by the slot line analysis for this height, so the frequency is
  // raised.
  const Line slot = with([](Line& l) { l.f = 10e9; });
  struct Case {
    const LineType* type;
    Line line;
    double inside;  // a solved value inside the interval, for the target
  };
  for (const Case& c : {Case{&kMicrostrip, Line{}, 1.0}, Case{&kStripline, Line{}, 1.0},
                        Case{&kCpw, narrowCpw, 0.002}, Case{&kGroundedCpw, Line{}, 0.004},
                        Case{&kSlotLine, slot, 0.3}}) {
    SCOPED_TRACE(c.type->name);
    const Analysis target = c.type->analyse(c.line, c.inside);
    ASSERT_EQ(target.code, 0);
    // The two entry values lie far apart, yet the solutions must match exactly, not just within a
    // tolerance. The marker is not needed because no message is checked.
    const Synthesis a = c.type->synthesize(c.line, target.z0, 0.3);
    const Synthesis b = c.type->synthesize(c.line, target.z0, 7.0);
    ASSERT_EQ(a.code, 0) << a.message;
    EXPECT_EQ(a.x, b.x);
  }
}

// ---------------------------------------------------------------------------
// Failures: code 1, the message the user sees, the solved variable untouched.

struct FailureCase {
  const char* name;
  const LineType* type;
  Line line;
  double z0;
  const char* message;
  // False for cases stopped by a pre-check, by a refusal of the model or by an arithmetic fault
  // before a successful analysis; eeff must then still hold kUntouched.
  bool analysed;  // whether an analysis succeeded (and wrote eeff)
};

TEST(SynthesisFailure, EachFailureGivesItsMessageAndKeepsTheEntryValue) {
  const std::vector<FailureCase> cases = {
      // Target above (residual positive) and below both interval ends.
      {"microstrip above", &kMicrostrip, Line{}, 400,
       "Unable to synthesize! Try decreasing Zo or Er", true},
      {"microstrip below", &kMicrostrip, Line{}, 2, "Unable to synthesize! Try increasing Zo or Er",
       true},
      {"stripline above", &kStripline, Line{}, 400, "Unable to synthesize! Try decreasing Zo or Er",
       true},
      {"stripline below", &kStripline, Line{}, 2, "Unable to synthesize! Try increasing Zo or Er",
       true},
      {"cpw above", &kCpw, with([](Line& l) { l.u = 0.2; }), 1000,
       "Unable to synthesize! Try increasing H or decreasing Zo or W", true},
      {"cpw below", &kCpw, with([](Line& l) { l.u = 0.2; }), 2,
       "Unable to synthesize! Try increasing Zo or W", true},
      {"grounded cpw above", &kGroundedCpw, Line{}, 1000,
       "Unable to synthesize! Try increasing H or decreasing Zo or W", true},
      {"grounded cpw below", &kGroundedCpw, Line{}, 2,
       "Unable to synthesize! Try decreasing T or increasing Zo or W", true},
      {"slot line above", &kSlotLine, with([](Line& l) { l.f = 10e9; }), 1000,
       "Unable to synthesize! Try decreasing Zo or Er", true},
      {"slot line below", &kSlotLine, with([](Line& l) { l.f = 10e9; }), 2,
       "Unable to synthesize! Try increasing Zo or Er", true},
      // The coplanar pre-checks run no analysis.
      {"cpw strip too wide for the height", &kCpw, with([](Line& l) { l.u = 0.5; }), 50,
       "Unable to synthesize! Try increasing H and/or decreasing W", false},
      {"cpw too wide for the wavelength", &kCpw, with([](Line& l) {
         l.u = 0.2;
         // By the interval formula of the round trip above, the wavelength is about 0.0139 inch
         // here, while 10 * u * h is 0.05, so the upper end for the gap is negative.
         l.f = 400e9;
       }),
       50, "Unable to synthesize! Try increasing H and/or decreasing W", false},
      {"grounded cpw metal too thick", &kGroundedCpw, with([](Line& l) {
         l.h = 0.01;
         // The lower end 5 * t = 0.005 exceeds the upper end h / 5 = 0.002, so no gap is possible.
         l.t = 0.001;
       }),
       50, "Unable to synthesize! Try increasing H and/or decreasing T", false},
      {"grounded cpw strip too wide", &kGroundedCpw, with([](Line& l) { l.u = 25; }), 50,
       "Unable to synthesize! Try increasing H and/or decreasing T", false},
      // h/5 equal to the lower end 5t: a zero-width interval, no end test.
      {"grounded cpw empty interval above", &kGroundedCpw, with([](Line& l) {
         l.h = 0.05;
         l.t = 0.002;
         l.u = 0.1;
       }),
       1000, "Unable to synthesize! Try increasing H or decreasing Zo or W", true},
      {"grounded cpw empty interval below", &kGroundedCpw, with([](Line& l) {
         l.h = 0.05;
         l.t = 0.002;
         l.u = 0.1;
       }),
       2, "Unable to synthesize! Try decreasing T or increasing Zo or W", true},
      // The analysis refuses its inputs: the user sees the model's message.
      {"microstrip frequency limit", &kMicrostrip, with([](Line& l) { l.f = 80e9; }), 50,
       "Frequency is too high (F > 70 GHz)", false},
      {"slot line height limit", &kSlotLine, with([](Line& l) { l.f = 1e9; }), 100,
       "Height is too small relative to a wavelength", false},
      // The analysis fails internally (CPW with t = 0 takes ln 0).
      {"cpw analysis fault", &kCpw, with([](Line& l) {
         l.u = 0.2;
         l.t = 0;
       }),
       50, "Numerical error", false},
      // Faults in the synthesis' own arithmetic name the first fault.
      {"microstrip h = 0", &kMicrostrip, with([](Line& l) { l.h = 0; }), 50,
       "Processor Error: float divide by zero", false},
      {"microstrip h = 0, t = 0", &kMicrostrip, with([](Line& l) {
         l.h = 0;
         // With t also 0, the lower bound 2 * t / h turns into 0 / 0, an invalid operation. The
         // preceding case divides a nonzero thickness by zero and so names a different fault.
         l.t = 0;
       }),
       50, "Processor Error: float invalid operation", false},
      {"cpw f = 0", &kCpw, with([](Line& l) {
         l.u = 0.2;
         l.f = 0;
       }),
       50, "Processor Error: float divide by zero", false},
      {"cpw f = 1e-305", &kCpw, with([](Line& l) {
         l.u = 0.2;
         // Small enough that the wavelength, about 1.4e8 divided by 1e-305, exceeds the largest
         // double, near 1.8e308. The divisor is not zero, so the fault is an overflow.
         l.f = 1e-305;
       }),
       50, "Processor Error: float overflow", false},
      {"cpw negative er", &kCpw, with([](Line& l) {
         l.u = 0.2;
         // Makes the product under the square root in the wavelength negative.
         l.er = -4;
       }),
       50, "Eval: math library fn \"sqrt\" domain error", false},
      {"NaN target", &kMicrostrip, Line{}, std::nan(""), "Processor Error: float invalid operation",
       true},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double entry = 0.123;
    const Synthesis s = synthesizeFresh(*c.type, c.line, c.z0, entry);
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.message, c.message);
    // Exact comparison is right here, because a failed call must not write the variable at all.
    EXPECT_EQ(s.x, entry);
    EXPECT_EQ(s.eeff != kUntouched, c.analysed);
  }
}

TEST(SynthesisFailure, SlotLineLowerEndFollowsTheHighRangeAtEr98) {
  // A target only a slot narrower than G/H = 0.02 reaches: found just below
  // er = 9.8, where the search starts at 0.0015, refused at 9.8.
  Line line;
  line.f = 10e9;
  // The largest double below 9.8, so the lower range applies while er is practically the same as
  // in the second half of the test.
  line.er = std::nextafter(9.8, 0.0);
  const Analysis narrow = kSlotLine.analyse(line, 0.005);
  ASSERT_EQ(narrow.code, 0);
  const Synthesis below = synthesizeFresh(kSlotLine, line, narrow.z0);
  ASSERT_EQ(below.code, 0) << below.message;
  EXPECT_LT(below.x, 0.02);

  line.er = 9.8;
  const Analysis lowest = kSlotLine.analyse(line, 0.02);
  ASSERT_EQ(lowest.code, 0);
  // At er = 9.8 the search may not go below 0.02. A target 5 ohm under the impedance there would
  // need a narrower slot, so it is refused with advice to raise it.
  const Synthesis at = synthesizeFresh(kSlotLine, line, lowest.z0 - 5);
  EXPECT_EQ(at.code, 1);
  EXPECT_EQ(at.message, "Unable to synthesize! Try increasing Zo or Er");
}

// Compares pointers, not text: EXPECT_EQ on two const char* values checks the addresses. A
// success, a target out of reach and a pre-check failure must all hand out the address fetched at
// the start.
TEST(SynthesisExport, HandsOutTheLastErrorTextFirstOnEveryCall) {
  const char* address = nullptr;
  GETLASTMODELERROR(&address);
  Line line;
  const Synthesis success = synthesizeFresh(kMicrostrip, line, 50);
  const Synthesis failure = synthesizeFresh(kMicrostrip, line, 1000);
  const Synthesis precheck = synthesizeFresh(kCpw, with([](Line& l) { l.u = 0.5; }), 50);
  ASSERT_EQ(success.code, 0);
  ASSERT_EQ(failure.code, 1);
  ASSERT_EQ(precheck.code, 1);
  EXPECT_EQ(success.msg, address);
  EXPECT_EQ(failure.msg, address);
  EXPECT_EQ(precheck.msg, address);
}

TEST(SynthesisExport, LeavesTheCallersFloatingPointFlagsAlone) {
  std::feclearexcept(FE_ALL_EXCEPT);
  // Raising one flag beforehand lets the final check catch both errors: a call that clears the
  // caller's flags and one that leaks its own.
  std::feraiseexcept(FE_INEXACT);
  synthesizeFresh(kMicrostrip, with([](Line& l) { l.h = 0; }), 50);  // faults inside
  synthesizeFresh(kMicrostrip, Line{}, 50);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_INEXACT);
  // Flags persist in the thread, so they are cleared to keep them out of later tests.
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
