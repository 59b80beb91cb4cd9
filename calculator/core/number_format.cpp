#include "calculator/core/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace linecalc {
namespace {

// Plain notation is used down to this power of ten of the leading digit
// (0.0001 has its leading digit at 10^-4).
constexpr int kLowestPlainPower = -4;

// The significant digits of |value| rounded to `precision` digits, trailing
// zeros removed, and the power of ten of the first digit.
struct Decimal {
  std::string digits;
  int power = 0;
};

Decimal RoundToDigits(double magnitude, int precision) {
  // Rounding is done on the exact binary value, so a carry that moves the
  // exponent (9999999.5 to 1E7) shows up in the exponent here.
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                    std::chars_format::scientific, precision - 1);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const std::size_t exponentMark = text.find('e');

  Decimal decimal;
  for (const char c : text.substr(0, exponentMark)) {
    if (c != '.') decimal.digits += c;
  }
  decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
  const std::string_view exponent = text.substr(exponentMark + 1);
  std::from_chars(exponent.data() + (exponent[0] == '+' ? 1 : 0), exponent.data() + exponent.size(),
                  decimal.power);
  return decimal;
}

std::string PlainNotation(const Decimal& decimal) {
  const int integerDigits = decimal.power + 1;
  if (integerDigits <= 0) {
    return "0." + std::string(static_cast<std::size_t>(-integerDigits), '0') + decimal.digits;
  }
  std::string text = decimal.digits;
  if (static_cast<int>(text.size()) <= integerDigits) {
    text.append(static_cast<std::size_t>(integerDigits) - text.size(), '0');
  } else {
    text.insert(static_cast<std::size_t>(integerDigits), 1, '.');
  }
  return text;
}

std::string ScientificNotation(const Decimal& decimal) {
  std::string text(1, decimal.digits[0]);
  if (decimal.digits.size() > 1) {
    text += '.';
    text += decimal.digits.substr(1);
  }
  text += 'E';
  if (decimal.power < 0) text += '-';
  text += std::to_string(std::abs(decimal.power));
  return text;
}

}  // namespace

std::string FormatGeneral(double value, int precision) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0.0) return "0";

  const Decimal decimal = RoundToDigits(std::fabs(value), precision);
  const bool plain = decimal.power >= kLowestPlainPower && decimal.power < precision;
  const std::string text = plain ? PlainNotation(decimal) : ScientificNotation(decimal);
  return std::signbit(value) ? "-" + text : text;
}

std::string FormatNumber(double value) { return FormatGeneral(value, kDisplayPrecision); }

std::string FormatRoundTrip(double value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string FormatDuration(double seconds) {
  if (!(seconds >= 0) || !std::isfinite(seconds)) return "0 ms";
  constexpr int kDigits = 3;
  if (seconds >= 100) return FormatGeneral(std::round(seconds), 15) + " s";
  // From 999.5 ms, three digits would round up to 1000 ms: a second.
  if (seconds < 0.9995) return FormatGeneral(seconds * 1e3, kDigits) + " ms";
  return FormatGeneral(seconds, kDigits) + " s";
}

}  // namespace linecalc
