#pragma once
// Calls a microstrip-style analysis export (MSTRIP, SSTRIP) and captures
// everything a caller can observe: the code, the three outputs and the
// last-error text.

#include <cstdint>
#include <string>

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

}  // namespace pravelt::testing
