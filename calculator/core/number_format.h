#pragma once

#include <string>

namespace linecalc {

// Significant digits of every value written into a field.
inline constexpr int kDisplayPrecision = 7;

// The general number format: `value` rounded to `precision` significant
// digits without trailing zeros, in plain decimal notation when
// 0.0001 <= |value| < 10^precision after rounding, otherwise as d.dddE-x with
// no plus sign and no leading exponent zeros. Zero is "0"; NaN and the
// infinities are "NAN", "INF" and "-INF". The decimal separator is always
// '.', whatever the locale.
std::string FormatGeneral(double value, int precision);

// The text of a value written into a field: FormatGeneral with 7 digits
// (0.00012, 1E-5, 1.234568E7, 50).
std::string FormatNumber(double value);

// The shortest text that reads back to exactly `value` ("0.1", "2.5e+09"),
// for files that are read again by programs.
std::string FormatRoundTrip(double value);

}  // namespace linecalc
