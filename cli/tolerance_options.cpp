#include "cli/tolerance_options.h"

#include <charconv>
#include <cmath>

#include "calculator/boards/dimension_access.h"
#include "cli/line_case.h"
#include "cli/quantity_text.h"
#include "cli/shard_option.h"
#include "cli/usage_error.h"

namespace pravelt_cli {
namespace {

constexpr std::size_t kMaxSamples = 1'000'000;

[[noreturn]] void Refuse(const std::string& option, const std::string& what) {
  throw UsageError(option + ": " + what);
}

template <typename Whole>
std::optional<Whole> ParseWhole(std::string_view text) {
  Whole value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

// The half range of VALUE: a percentage of the nominal value, or a value of
// the quantity in its default unit or the unit it names.
double HalfRange(const std::string& text, Quantity quantity, const FieldKind& kind, double nominal,
                 const std::string& label) {
  if (!text.empty() && text.back() == '%') {
    const std::string number = text.substr(0, text.size() - 1);
    char* end = nullptr;
    const double percent = std::strtod(number.c_str(), &end);
    if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(percent) ||
        percent <= 0) {
      Refuse("--tolerance", label + ": expected a percentage above 0 such as 10%, found \"" +
                                Printable(text) + "\"");
    }
    return std::abs(nominal) * percent / 100.0;
  }
  const QuantityParse parsed = ParseQuantity(quantity, text, DefaultUnit(kind.lineType, quantity),
                                             label, linecalc::kAboveZero);
  if (!parsed.value) Refuse("--tolerance", parsed.message);
  return parsed.value->base;
}

linecalc::ToleranceRange ReadRange(const std::string& text, const FieldKind& kind,
                                   const fields::LineDimensions& dimensions) {
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) {
    Refuse("--tolerance", "expected NAME=VALUE or NAME=PERCENT% (width=10%, er=0.2), found \"" +
                              Printable(text) + "\"");
  }
  const std::string name = text.substr(0, equals);
  const std::optional<Quantity> quantity = FindQuantity(name);
  if (!quantity || (*quantity != Quantity::Er && !HasDimension(kind, *quantity))) {
    Refuse("--tolerance", std::string(kind.name) + " has no dimension \"" + Printable(name) +
                              "\" (a dimension of the line type or er)");
  }
  const std::optional<double> nominal = linecalc::DimensionValue(dimensions, name);
  if (!nominal) Refuse("--tolerance", name + " has no value to vary; give it");
  const double half = HalfRange(text.substr(equals + 1), *quantity, kind, *nominal, name);
  if (linecalc::IsLengthDimension(name) && half >= *nominal) {
    Refuse("--tolerance", name + ": the range ±" + text.substr(equals + 1) +
                              " reaches 0 or below; it must be smaller than the value");
  }
  if (*quantity == Quantity::Er && *nominal - half < 1) {
    Refuse("--tolerance", "er: the range takes er below 1");
  }
  return {name, *nominal, half};
}

void ReadMonteCarlo(const ToleranceOptions& options, ToleranceRequest& request) {
  const bool given = !options.monteCarlo.empty();
  if (!given) {
    if (!options.seed.empty()) Refuse("--seed", "needs --monte-carlo");
    if (options.distribution != "uniform") Refuse("--distribution", "needs --monte-carlo");
    if (options.samples) Refuse("--samples", "needs --monte-carlo");
    if (!options.shard.empty()) Refuse("--shard", "needs --monte-carlo");
    return;
  }
  const auto count = ParseWhole<std::size_t>(options.monteCarlo);
  if (!count || *count == 0 || *count > kMaxSamples) {
    Refuse("--monte-carlo", "expected a number of samples from 1 to 1000000, found \"" +
                                Printable(options.monteCarlo) + "\"");
  }
  request.samples = count;
  if (!options.seed.empty()) {
    const auto seed = ParseWhole<std::uint64_t>(options.seed);
    if (!seed) {
      Refuse("--seed", "expected a whole number from 0 to 18446744073709551615, found \"" +
                           Printable(options.seed) + "\"");
    }
    request.seed = *seed;
  }
  if (options.distribution == "normal") request.distribution = linecalc::SampleDistribution::Normal;
  request.sampleRows = options.samples || !options.shard.empty();
  request.shard = ReadShardOption(options.shard);
}

}  // namespace

void AddToleranceOptions(CLI::App& command, ToleranceOptions& options) {
  command.add_option("--tolerance", options.tolerances,
                     "NAME=VALUE or NAME=PERCENT%: a ± range on a dimension of the line type or "
                     "on er (width=10%, er=0.2, height=5um); repeatable, at most 10; adds the "
                     "impedance's extremes over every corner of the ranges (z0_min, z0_max; "
                     "zdiff_min, zdiff_max for pairs)");
  command.add_option("--monte-carlo", options.monteCarlo,
                     "N random samples within the --tolerance ranges (1 to 1000000); adds the "
                     "1st, 50th and 99th percentiles (z0_p1, z0_p50, z0_p99)");
  command.add_option("--seed", options.seed,
                     "the Monte Carlo seed (default 1); the same seed gives the same samples");
  command
      .add_option("--distribution", options.distribution,
                  "uniform (default) within the ranges, or normal with the range as 3 sigma, "
                  "cut off at it")
      ->check(CLI::IsMember({"uniform", "normal"}));
  command.add_flag("--samples", options.samples,
                   "with --monte-carlo: one row per sample (its inputs and impedance) instead of "
                   "the percentiles");
  AddShardOption(command, options.shard,
                 "I/N: with --monte-carlo, the I-th of N parts of the sample rows; the parts in "
                 "order make the whole --samples output");
}

bool AnyToleranceOption(const ToleranceOptions& options) {
  return !options.tolerances.empty() || !options.monteCarlo.empty() || !options.seed.empty() ||
         options.samples || !options.shard.empty() || options.distribution != "uniform";
}

ToleranceRequest ReadTolerances(const ToleranceOptions& options, const FieldKind& kind,
                                const fields::LineDimensions& dimensions) {
  ToleranceRequest request;
  if (options.tolerances.size() > linecalc::kMaxTolerances) {
    Refuse("--tolerance", "at most 10 tolerances (their corners take 2^k solves); " +
                              std::to_string(options.tolerances.size()) + " given");
  }
  for (const std::string& text : options.tolerances) {
    request.ranges.push_back(ReadRange(text, kind, dimensions));
    for (std::size_t k = 0; k + 1 < request.ranges.size(); ++k) {
      if (request.ranges[k].name == request.ranges.back().name)
        Refuse("--tolerance", request.ranges[k].name + " is given twice");
    }
  }
  ReadMonteCarlo(options, request);
  if (request.samples && request.ranges.empty())
    Refuse("--monte-carlo", "needs at least one --tolerance");
  return request;
}

}  // namespace pravelt_cli
