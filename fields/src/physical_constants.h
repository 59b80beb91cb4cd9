#pragma once

// The physical constants of the solver (CODATA 2018).
namespace fields::detail {

inline constexpr double kSpeedOfLight = 299792458.0;                         // m/s
inline constexpr double kMu0 = 1.25663706212e-6;                             // H/m
inline constexpr double kEps0 = 1 / (kMu0 * kSpeedOfLight * kSpeedOfLight);  // F/m

}  // namespace fields::detail
