#include "fields/wideband_dielectric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace fields {
namespace {

double LossTangent(std::complex<double> er) { return -er.imag() / er.real(); }

// At the reference frequency the model gives back er and tan(delta); at DC
// and far above the upper corner its limits er_inf + d_er and er_inf; it is
// causal, so its real part falls and its loss tangent stays nearly flat
// between the corners (within a tenth over 10 MHz to 100 GHz for an FR-4).
TEST(WidebandDielectric, MeetsItsReferenceAndLimits) {
  const WidebandDielectric fr4{4.3, 0.02, 1e9};
  const std::complex<double> atReference = RelativePermittivity(fr4, 1e9);
  EXPECT_NEAR(atReference.real(), 4.3, 1e-12);
  EXPECT_NEAR(LossTangent(atReference), 0.02, 1e-14);
  const WidebandConstants k = ConstantsOf(fr4);
  EXPECT_NEAR(RelativePermittivity(fr4, 0).real(), k.erInfinity + k.erSpread, 1e-12);
  EXPECT_EQ(RelativePermittivity(fr4, 0).imag(), 0);
  EXPECT_NEAR(RelativePermittivity(fr4, 1e18).real(), k.erInfinity, 1e-5);
  double previous = RelativePermittivity(fr4, 1e7).real();
  for (double f = 1e8; f <= 1e11; f *= 10) {
    const std::complex<double> er = RelativePermittivity(fr4, f);
    EXPECT_LT(er.real(), previous);
    previous = er.real();
    EXPECT_NEAR(LossTangent(er), 0.02, 0.002) << f;
  }
}

// The closed form between the corners: d_er (pi/2) / ln(w2/w1) is the
// imaginary part far from both corners, the property the model is built on.
TEST(WidebandDielectric, ImaginaryPartBetweenTheCorners) {
  const WidebandDielectric d{3.5, 0.004, 5e9, 1e3, 1e12};
  const WidebandConstants k = ConstantsOf(d);
  const double expected = k.erSpread * (std::numbers::pi / 2) / std::log(1e12 / 1e3);
  EXPECT_NEAR(-RelativePermittivity(d, 1e7).imag(), expected, expected * 1e-3);
}

TEST(WidebandDielectric, RefusesWhatMakesNoModel) {
  for (const WidebandDielectric& d :
       {WidebandDielectric{0.5, 0.01}, WidebandDielectric{4, -0.1},
        WidebandDielectric{4, 0.01, 1e9, 1e9, 1e3}, WidebandDielectric{4, 0.01, 0},
        WidebandDielectric{4, NAN}, WidebandDielectric{1.1, 0.5}})
    EXPECT_THROW(ConstantsOf(d), std::invalid_argument) << d.er << " " << d.tand;
  EXPECT_THROW(RelativePermittivity(WidebandDielectric{4, 0.01}, -1), std::invalid_argument);
}

}  // namespace
}  // namespace fields
