// CPW_M: analysis of the coplanar waveguide without a lower ground plane.
// Converts the engine's inch units to metres for the model and its dB/m loss
// back to dB per inch.

#include <cstdint>

#include "analysis_export.h"
#include "cpw_line_model.h"
#include "cpw_substrate.h"
#include "pravelt.h"

namespace {

constexpr double kMetresPerInch = 0.0254;

// The model takes each ground plane as this multiple of the whole slot
// structure W + 2G.
constexpr double kGroundPlaneWidthFactor = 10;

constexpr const char* kCpwInternalError = "Internal cpw error! Try different parameters";

}  // namespace

extern "C" PRAVELT_API int16_t CPW_M(int16_t /*flag: not used*/, double u, double g, double h,
                                     double t, double er, double tand, double f, double sigma,
                                     double* loss, double* z0, double* eeff) {
  using namespace pravelt;
  return runAnalysisExport(kCpwInternalError, [&]() -> std::int16_t {
    constexpr double k = kMetresPerInch;
    const CpwSubstrate substrate{h * k, er, tand, t * k, sigma / k};
    KCpwHein model(u * h * k, g * k, kGroundPlaneWidthFactor * (u * h + 2 * g) * k, &substrate);
    if (model.analyse(f, loss, z0, eeff) != 0) {
      setLastModelError(model.errorText().c_str());
      return kRejected;
    }
    storeOutput(loss, *loss * k);
    return kSuccess;
  });
}
