#pragma once
// Slot line: a slot of width G in the metallization on one face of a
// substrate of height H with no ground plane below. Closed-form curve fits
// chosen by the dielectric constant give the slot-to-free-space wavelength
// ratio p and the characteristic impedance; each fit holds only in a window
// of slot width and of substrate height measured in wavelengths.

#include <cstdint>

namespace pravelt {

// Speed of light in inches per second.
inline constexpr double kSlotSpeedOfLightInches = 11810000000.0;

// Lowest frequency the model computes with; smaller magnitudes are raised to it.
inline constexpr double kSlotMinimumFrequency = 0.1;

// Dielectric constants that choose the fitted expressions.
inline constexpr double kSlotHighRangeEr = 9.8;
inline constexpr double kSlotMiddleRangeEr = 3.8;

enum class SlotLineRange { Low, Middle, High };

// High for er >= 9.8, middle for 3.8 <= er < 9.8, low below 3.8.
SlotLineRange slotLineRange(double er);

// What one set of fitted expressions gives.
struct SlotLineFit {
  double p;   // slot wavelength over free-space wavelength
  double z0;  // characteristic impedance, ohms
};

// The fitted expressions of each range, for the magnitude u = G/H and the
// substrate height in free-space wavelengths hl. The high range switches to
// its second set at u = 0.2.
SlotLineFit slotLineHighRangeFit(double u, double er, double hl);
SlotLineFit slotLineMiddleRangeFit(double u, double er, double hl);
SlotLineFit slotLineLowRangeFit(double u, double er, double hl);

struct SlotLineOutputs {
  double* loss;
  double* z0;
  double* eeff;
  double* fc;
  double* lambdaS;
};

// The checks and the computation behind SLOT. Returns kSuccess or kRejected
// (with the message stored); faults throw. fc and loss are written before the
// range checks, so they may hold values after a rejection.
std::int16_t analyseSlotLine(double u, double h, double er, double f, const SlotLineOutputs& out);

}  // namespace pravelt
