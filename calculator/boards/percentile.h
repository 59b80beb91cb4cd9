#pragma once

#include <span>

namespace linecalc {

// The p-th percentile (0 to 100) of the values, interpolated linearly
// between order statistics (Hyndman and Fan's definition 7, "Sample
// quantiles in statistical packages", Amer. Statist. 50, 1996); NaN for no
// values.
double Percentile(std::span<const double> values, double p);

}  // namespace linecalc
