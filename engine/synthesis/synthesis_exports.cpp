// The five synthesis exports: each names its problem class, its search
// interval and its advice texts, and shares everything else.

#include "pravelt.h"
#include "search_intervals.h"
#include "synthesis_export.h"
#include "synthesis_problems.h"

namespace pravelt {
namespace {

// Used when the residual is positive at both ends: lowering Zo brings the target down, and
// lowering Er raises the impedance the line can reach.
constexpr const char* kDecreaseZoOrEr = "Unable to synthesize! Try decreasing Zo or Er";
constexpr const char* kIncreaseZoOrEr = "Unable to synthesize! Try increasing Zo or Er";
constexpr const char* kIncreaseHOrDecreaseZoOrW =
    "Unable to synthesize! Try increasing H or decreasing Zo or W";

constexpr SynthesisAdvice kMicrostripAdvice{kDecreaseZoOrEr, kIncreaseZoOrEr, nullptr};
constexpr SynthesisAdvice kStriplineAdvice{kDecreaseZoOrEr, kIncreaseZoOrEr, nullptr};
// The upper end of the gap interval falls as W grows, so it can drop below the lower end. With h =
// 0.1 and u = 0.6 the lower end is 0.0006 and the upper at most (0.5 - 0.6) * 0.1 * 0.5 = -0.005;
// the third text is then stored before any analysis runs.
constexpr SynthesisAdvice kCpwAdvice{kIncreaseHOrDecreaseZoOrW,
                                     "Unable to synthesize! Try increasing Zo or W",
                                     "Unable to synthesize! Try increasing H and/or decreasing W"};
// T can empty this interval: with h = 0.1 and t = 0.005 the gap must be at least 0.025 but at most
// 0.02.
constexpr SynthesisAdvice kGroundedCpwAdvice{
    kIncreaseHOrDecreaseZoOrW, "Unable to synthesize! Try decreasing T or increasing Zo or W",
    "Unable to synthesize! Try increasing H and/or decreasing T"};
// The ends are constants, 0.02 or 0.0015 up to 1, so there is no empty interval to test for.
constexpr SynthesisAdvice kSlotLineAdvice{kDecreaseZoOrEr, kIncreaseZoOrEr, nullptr};

}  // namespace
}  // namespace pravelt

using pravelt::runSynthesisExport;

extern "C" {

// u changes only on success, but loss and eeff go to every trial analysis and may hold a trial's
// values after a failure.
PRAVELT_API int16_t MSTRIP_SYNTH(int16_t flag, double* u, double h, double t, double er,
                                 double tand, double f, double sigma, double* loss, double z0,
                                 double* eeff, const char** msg) {
  return runSynthesisExport(
      msg, pravelt::kMicrostripAdvice, u, [&] { return pravelt::microstripSearchInterval(h, t); },
      [&] {
        // Returned unnamed because KSynthesize deletes its copy constructor; a named local could
        // not be returned.
        return pravelt::KSynthesizeMLine(flag, *u, h, t, er, tand, f, sigma, loss, z0, eeff);
      });
}

PRAVELT_API int16_t SSTRIP_SYNTH(int16_t flag, double* u, double h, double t, double er,
                                 double tand, double f, double sigma, double* loss, double z0,
                                 double* eeff, const char** msg) {
  return runSynthesisExport(
      msg, pravelt::kStriplineAdvice, u, [&] { return pravelt::striplineSearchInterval(h, t); },
      [&] {
        return pravelt::KSynthesizeStripLine(flag, *u, h, t, er, tand, f, sigma, loss, z0, eeff);
      });
}

// Here u is the fixed W/H and g the solved gap in inches, whose incoming value is not read.
PRAVELT_API int16_t CPW_SYNTH(int16_t flag, double u, double* g, double h, double t, double er,
                              double tand, double f, double sigma, double* loss, double z0,
                              double* eeff, const char** msg) {
  return runSynthesisExport(
      msg, pravelt::kCpwAdvice, g, [&] { return pravelt::cpwSearchInterval(u, h, er, f); },
      [&] { return pravelt::KSynthesizeCPW(flag, u, h, t, er, tand, f, sigma, loss, z0, eeff); });
}

PRAVELT_API int16_t CPWG_SYNTH(int16_t flag, double u, double* g, double h, double t, double er,
                               double tand, double f, double sigma, double* loss, double z0,
                               double* eeff, const char** msg) {
  return runSynthesisExport(
      msg, pravelt::kGroundedCpwAdvice, g,
      [&] { return pravelt::groundedCpwSearchInterval(u, h, t); },
      [&] { return pravelt::KSynthesizeCPWG(flag, u, h, t, er, tand, f, sigma, loss, z0, eeff); });
}

PRAVELT_API int16_t SLOT_SYNTH(int16_t flag, double* u, double h, double er, double tand, double f,
                               double sigma, double* loss, double z0, double* eeff,
                               const char** msg) {
  return runSynthesisExport(
      msg, pravelt::kSlotLineAdvice, u, [&] { return pravelt::slotLineSearchInterval(er); },
      [&] {
        return pravelt::KSynthesizeSlotLine(flag, *u, h, er, tand, f, sigma, loss, z0, eeff);
      });
}

}  // extern "C"
