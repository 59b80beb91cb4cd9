#pragma once
// The search interval and tolerance of each line type's synthesis. Each
// interval is the range of the solved variable that the line type's analysis
// accepts; the models' limits carry a small margin, so the ends pass.
//
// The arithmetic traps like a processor with its faults enabled (see
// TrappingDouble), so a fault here names the first faulting operation.

#include "trapping_double.h"

namespace pravelt {

struct SearchInterval {
  double x1;   // lower end
  double x2;   // upper end
  double tol;  // absolute tolerance of the solved variable
};

// W/H from the larger of 0.05 and 2t/h up to 20.
SearchInterval microstripSearchInterval(TrappingDouble h, TrappingDouble t);

// W/H from the larger of 0.1 and 2.5t/h up to 10.
SearchInterval striplineSearchInterval(TrappingDouble h, TrappingDouble t);

// Gap (inches) from W/100 up to where W + 2G reaches a tenth of the
// wavelength in the dielectric or half the substrate height, whichever is less.
SearchInterval cpwSearchInterval(TrappingDouble u, TrappingDouble h, TrappingDouble er,
                                 TrappingDouble f);

// Gap (inches) from the larger of 5t and W/100 up to h/5.
SearchInterval groundedCpwSearchInterval(TrappingDouble u, TrappingDouble h, TrappingDouble t);

// G/H from 0.02 (er >= 9.8) or 0.0015 (er below) up to 1.
SearchInterval slotLineSearchInterval(TrappingDouble er);

}  // namespace pravelt
