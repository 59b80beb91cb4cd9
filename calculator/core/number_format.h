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

// A time as a person reads it, with three significant digits: below a
// second in milliseconds ("52.6 ms", "0.412 ms"), from a second in seconds
// ("1.21 s", "12.3 s"), from 100 s in whole seconds ("1234 s"). A negative
// or non-finite time is written as "0 ms".
std::string FormatDuration(double seconds);

}  // namespace linecalc
