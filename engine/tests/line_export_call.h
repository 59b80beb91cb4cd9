#pragma once
// Calls a microstrip-style analysis export (MSTRIP, SSTRIP) and captures
// everything a caller can observe: the code, the three outputs and the
// last-error text; and runs the tables of cases that both exports' tests
// check the same way.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "last_model_error.h"
#include "pravelt.h"

namespace pravelt::testing {

using LineExport = int16_t (*)(int16_t, double, double, double, double, double, double, double,
                               double*, double*, double*);

struct LineInputs {
  int16_t flag;
  double u;
  double h;
  double t;
  double er;
  double tand;
  double f;
  double sigma;
};

struct LineResult {
  int16_t code;
  double loss;
  double z0;
  double eeff;
  std::string message;
};

// What an output holds when the export did not write it.
inline constexpr double kUntouched = -12345.0;
// What the last-error text holds when the export did not store a message.
inline constexpr const char* kUntouchedMessage = "(untouched)";

inline LineResult callLine(LineExport line, const LineInputs& in) {
  LineResult result{-1, kUntouched, kUntouched, kUntouched, ""};
  setLastModelError(kUntouchedMessage);
  result.code = line(in.flag, in.u, in.h, in.t, in.er, in.tand, in.f, in.sigma, &result.loss,
                     &result.z0, &result.eeff);
  const char* text = nullptr;
  GETLASTMODELERROR(&text);
  result.message = text;
  return result;
}

struct CheckCase {
  const char* name;
  LineInputs in;
  const char* message;  // nullptr: the inputs pass every check
};

// Inputs that pass every check give code 0 and leave the last-error text
// alone; the others give code 1 with the case's message and write nothing.
inline void expectChecks(LineExport line, const std::vector<CheckCase>& cases) {
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LineResult r = callLine(line, c.in);
    if (c.message == nullptr) {
      EXPECT_EQ(r.code, 0);
      EXPECT_EQ(r.message, kUntouchedMessage);
    } else {
      EXPECT_EQ(r.code, 1);
      EXPECT_EQ(r.message, c.message);
      // A refused call writes nothing.
      EXPECT_EQ(r.loss, kUntouched);
      EXPECT_EQ(r.z0, kUntouched);
      EXPECT_EQ(r.eeff, kUntouched);
    }
  }
}

struct SpotCase {
  LineInputs in;
  double loss, z0, eeff;
};

// Each case succeeds with its three outputs to 1e-12 relative.
inline void expectSpotValues(LineExport line, const std::vector<SpotCase>& cases) {
  for (const SpotCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flag " << c.in.flag << " u " << c.in.u << " t " << c.in.t
                                      << " er " << c.in.er);
    const LineResult r = callLine(line, c.in);
    ASSERT_EQ(r.code, 0) << r.message;
    EXPECT_NEAR(r.loss, c.loss, 1e-12 * c.loss);
    EXPECT_NEAR(r.z0, c.z0, 1e-12 * c.z0);
    EXPECT_NEAR(r.eeff, c.eeff, 1e-12 * c.eeff);
  }
}

struct FaultCase {
  const char* name;
  LineInputs in;
};

// Each case ends in code 2 with the export's internal-error message.
inline void expectInternalErrors(LineExport line, const std::vector<FaultCase>& cases,
                                 const std::string& internalError) {
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LineResult r = callLine(line, c.in);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.message, internalError);
  }
}

}  // namespace pravelt::testing
