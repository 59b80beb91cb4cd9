// Coplanar waveguide without a lower ground plane: CPW_M and its model.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "coplanar_test_support.h"
#include "cpw_line_model.h"
#include "cpw_substrate.h"
#include "exceptions.h"
#include "pravelt.h"

namespace {

using namespace coplanar_test;
using pravelt::CpwSubstrate;
using pravelt::KCpwHein;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
const std::string kInternalError = "Internal cpw error! Try different parameters";

// The second argument is the reference: it sets the scale and must not be zero.
double relativeDifference(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// ---- The export ----------------------------------------------------------

struct ExportCheckRow {
  const char* label;
  std::function<void(CoplanarInputs&)> change;
  int code;
  const char* message;
};

// The default strip is W = 0.25 * 0.05 = 0.0125 inch with G = 0.005, so 2(W + 2G) = 0.045 fits
// under H = 0.05. Raising G to 0.007 makes it 0.053 and the height is refused; T = 0.06 makes 2T/9
// = 0.0133, wider than the strip. The gap of -0.01 would break the gap rule too, so its message
// shows that the ground planes are checked earlier.
TEST(CpwExport, RefusesEachInvalidInputWithItsMessage) {
  const ExportCheckRow rows[] = {
      {"typical line", [](CoplanarInputs&) {}, 0, ""},
      {"substrate thinner than 2(W + 2G)", [](CoplanarInputs& in) { in.g = 0.007; }, 1,
       "Minimum substrate height is 2(w + 2g)"},
      {"ground planes narrower than the strip", [](CoplanarInputs& in) { in.g = -0.01; }, 1,
       "Width must be greater than ground plane extent"},
      {"strip narrower than 2T/9", [](CoplanarInputs& in) { in.t = 0.06; }, 1,
       "Width must be greater than 2t/9"},
      {"no gap", [](CoplanarInputs& in) { in.g = 0; }, 1, "gap must be greater than w/100"},
      {"W + 2G beyond a tenth of the wavelength", [](CoplanarInputs& in) { in.f = 1e11; }, 1,
       "Frequency exceeds quasi-TEM assumption"},
      {"geometry is checked before frequency",
       [](CoplanarInputs& in) {
         in.g = 0;
         in.f = 1e12;
       },
       1, "gap must be greater than w/100"},
      {"height is checked first",
       [](CoplanarInputs& in) {
         // W is u times h, so it shrinks to 0.005 along with the height; 2(W + 2G) = 0.03 still
         // exceeds 0.02. The thickness of 1 is invalid as well, and the height message must win.
         in.h = 0.02;
         in.t = 1;
       },
       1, "Minimum substrate height is 2(w + 2g)"},
  };
  for (const auto& row : rows) {
    CoplanarInputs in;
    row.change(in);
    const Outcome out = callCpw(in);
    EXPECT_EQ(out.code, row.code) << row.label;
    EXPECT_EQ(out.message, row.message) << row.label;
    if (row.code != 0) {
      // A refused call must leave the caller's outputs as they were, which the marker value makes
      // visible.
      EXPECT_EQ(out.loss, kUntouched) << row.label;
      EXPECT_EQ(out.z0, kUntouched) << row.label;
      EXPECT_EQ(out.eeff, kUntouched) << row.label;
    }
  }
}

// None of these values is refused with code 1; each ends as a fault in the computation and gets
// the one general message. Zero thickness, for instance, satisfies the strip rule because 2T/9 is
// then 0.
TEST(CpwExport, FailsInternallyWithoutWritingAnOutput) {
  struct Row {
    const char* label;
    std::function<void(CoplanarInputs&)> change;
  };
  const Row rows[] = {
      {"zero thickness (log of zero in F(t))", [](CoplanarInputs& in) { in.t = 0; }},
      {"zero conductivity (division by zero)", [](CoplanarInputs& in) { in.sigma = 0; }},
      {"zero frequency (Z / Y with Y = 0)", [](CoplanarInputs& in) { in.f = 0; }},
      {"negative thickness", [](CoplanarInputs& in) { in.t = -0.0001; }},
      {"negative dielectric constant", [](CoplanarInputs& in) { in.er = -2; }},
      {"zero dielectric constant", [](CoplanarInputs& in) { in.er = 0; }},
  };
  for (const auto& row : rows) {
    CoplanarInputs in;
    row.change(in);
    const Outcome out = callCpw(in);
    EXPECT_EQ(out.code, 2) << row.label;
    EXPECT_EQ(out.message, kInternalError) << row.label;
    EXPECT_EQ(out.loss, kUntouched) << row.label;
    EXPECT_EQ(out.z0, kUntouched) << row.label;
    EXPECT_EQ(out.eeff, kUntouched) << row.label;
  }
}

TEST(CpwExport, NeverSucceedsWithANonFiniteInput) {
  struct Field {
    const char* name;
    double CoplanarInputs::*member;
  };
  const Field fields[] = {{"u", &CoplanarInputs::u},   {"g", &CoplanarInputs::g},
                          {"h", &CoplanarInputs::h},   {"t", &CoplanarInputs::t},
                          {"er", &CoplanarInputs::er}, {"tand", &CoplanarInputs::tand},
                          {"f", &CoplanarInputs::f},   {"sigma", &CoplanarInputs::sigma}};
  for (double bad : {kNaN, kInfinity, -kInfinity}) {
    for (const auto& field : fields) {
      CoplanarInputs in;
      in.*field.member = bad;
      const Outcome out = callCpw(in);
      // Only success is ruled out here: depending on the field and the sign, a non-finite value
      // may be refused as an input or end in a fault, so the code can be 1 or 2.
      EXPECT_NE(out.code, 0) << field.name << " = " << bad;
      EXPECT_EQ(out.loss, kUntouched) << field.name << " = " << bad;
    }
  }
}

TEST(CpwExport, NaNDimensionIsAFaultInTheCheckThatComparesIt) {
  // Comparing a NaN is an invalid operation, which ends the call as an
  // internal error rather than as a refused input.
  struct Field {
    const char* name;
    double CoplanarInputs::*member;
  };
  // The loss tangent and the conductivity are left out; for them the test above asks only for some
  // failure.
  const Field fields[] = {{"u", &CoplanarInputs::u},   {"g", &CoplanarInputs::g},
                          {"h", &CoplanarInputs::h},   {"t", &CoplanarInputs::t},
                          {"er", &CoplanarInputs::er}, {"f", &CoplanarInputs::f}};
  for (const auto& field : fields) {
    CoplanarInputs in;
    in.*field.member = kNaN;
    const Outcome out = callCpw(in);
    EXPECT_EQ(out.code, 2) << field.name;
    EXPECT_EQ(out.message, kInternalError) << field.name;
  }
}

TEST(CpwExport, SubstrateHeightEntersOnlyTheHeightCheck) {
  // W = u h stays exactly the same when u halves as h doubles.
  CoplanarInputs base;
  const Outcome reference = callCpw(base);
  ASSERT_EQ(reference.code, 0);
  // The scales are powers of two, so dividing u and multiplying h changes exponents alone and W
  // comes out bit for bit the same. That is what allows exact equality below; a scale of 3 could
  // round.
  for (double scale : {2.0, 4.0, 64.0}) {
    CoplanarInputs in = base;
    in.u = base.u / scale;
    in.h = base.h * scale;
    const Outcome out = callCpw(in);
    ASSERT_EQ(out.code, 0) << scale;
    EXPECT_EQ(out.loss, reference.loss) << scale;
    EXPECT_EQ(out.z0, reference.z0) << scale;
    EXPECT_EQ(out.eeff, reference.eeff) << scale;
  }
  // W stays at 0.0125, but the height of 0.025 is now under the required 0.045, so the one check
  // that does use H refuses the line.
  CoplanarInputs thin = base;
  thin.u = base.u * 2;
  thin.h = base.h / 2;
  EXPECT_EQ(callCpw(thin).message, "Minimum substrate height is 2(w + 2g)");
}

TEST(CpwExport, IgnoresTheFlag) {
  const Outcome reference = callCpw({}, 1);
  ASSERT_EQ(reference.code, 0);
  // The code needs no check of its own: a failed call would leave the marker in the outputs, and
  // that differs from the reference.
  for (std::int16_t flag : {0, -1, 2, 32767}) {
    const Outcome out = callCpw({}, flag);
    EXPECT_EQ(out.loss, reference.loss) << flag;
    EXPECT_EQ(out.z0, reference.z0) << flag;
    EXPECT_EQ(out.eeff, reference.eeff) << flag;
  }
}

// The refused call comes first so that there is a text to preserve. It is then read directly,
// because callCpw fetches the message only after a failure.
TEST(CpwExport, LeavesTheLastErrorTextAloneOnSuccess) {
  CoplanarInputs refused;
  refused.g = 0;
  ASSERT_EQ(callCpw(refused).code, 1);
  ASSERT_EQ(callCpw({}).code, 0);
  const char* text = nullptr;
  GETLASTMODELERROR(&text);
  EXPECT_STREQ(text, "gap must be greater than w/100");
}

// The dielectric part of the loss, in dB per inch, follows the textbook
// quasi-TEM figure for a line whose field fills half the dielectric:
// alpha_d = pi f er tand / (2 c sqrt(eeff)) nepers per metre.
TEST(CpwExport, DielectricLossInDecibelsPerInch) {
  // Two lines that differ only in loss tangent are subtracted, which removes the conductor loss
  // and leaves the dielectric part to compare with the formula.
  CoplanarInputs lossless;
  lossless.tand = 0;
  CoplanarInputs lossy;
  lossy.tand = 0.01;
  for (double f : {1e9, 1e10}) {
    lossless.f = lossy.f = f;
    const Outcome conductorOnly = callCpw(lossless);
    const Outcome total = callCpw(lossy);
    ASSERT_EQ(conductorOnly.code, 0);
    ASSERT_EQ(total.code, 0);
    EXPECT_GT(conductorOnly.loss, 0);
    // The factors after this convert nepers to decibels (20/ln 10 = 8.686) and metres to inches.
    // At 1 GHz, an eeff of 5.4 would give 0.221 nepers per metre, or about 0.049 dB per inch, and
    // ten times that at 10 GHz.
    const double nepersPerMetre =
        3.141592653589793 * f * lossy.er * lossy.tand / (2 * 299792458.0 * std::sqrt(total.eeff));
    const double decibelsPerInch = nepersPerMetre * 8.685889638065037 * 0.0254;
    EXPECT_NEAR(total.loss - conductorOnly.loss, decibelsPerInch, 0.03 * decibelsPerInch) << f;
  }
}

// ---- Validity limits, exactly at, just inside and just outside -----------

class CpwLimits : public ::testing::Test {
 protected:
  // Status flags are sticky: one left by an earlier test would still be set when the model's
  // arithmetic starts.
  void SetUp() override { std::feclearexcept(FE_ALL_EXCEPT); }
};

struct LimitRow {
  const char* label;
  double w, s, h, t, wg;
  bool passes;
  const char* message;
};

TEST_F(CpwLimits, GeometryChecksPassAtTheirStoredLimits) {
  const double w = 1e-4, s = 5e-5, h = 1e-3, t = 1e-6, wg = 2e-3;
  // The stored limit lies one part in 1e11 below the quoted 2(W + 2G) = 4e-4. The quoted height
  // therefore passes despite rounding, while one that is 1e-10 too small fails.
  const double minHeight = 2 * (w + 2 * s) * 0.99999999999;
  const double thickLimit = 4.5e-4;            // t with 2t/9 = w
  const double wAtThick = 2 * thickLimit / 9;  // as the check computes it
  const double sNarrow = 1e-6;
  // The same kind of margin for the gap: the strip may be 100.000000001 gaps wide, so a ratio of
  // exactly 100 passes and 100.00000001 does not.
  const double wAtGap = 100.000000001 * sNarrow;
  const char* height = "Minimum substrate height is 2(w + 2g)";
  const char* ground = "Width must be greater than ground plane extent";
  const char* thick = "Width must be greater than 2t/9";
  const char* gap = "gap must be greater than w/100";
  // The height and gap limits are inclusive, so a value equal to the stored limit passes. The
  // ground plane and thickness limits are strict: equality fails and the next representable number
  // passes. Each row keeps the other dimensions valid, so that the message can come only from the
  // check it names.
  const LimitRow rows[] = {
      {"height at the stored limit", w, s, minHeight, t, wg, true, ""},
      {"height at the quoted limit 2(W + 2G)", w, s, 2 * (w + 2 * s), t, wg, true, ""},
      {"height just below the stored limit", w, s, std::nextafter(minHeight, 0.0), t, wg, false,
       height},
      {"height 1e-10 below the quoted limit", w, s, 2 * (w + 2 * s) * (1 - 1e-10), t, wg, false,
       height},
      {"ground planes as wide as the strip", w, s, h, t, w, false, ground},
      {"ground planes just wider than the strip", w, s, h, t, std::nextafter(w, 1.0), true, ""},
      {"strip exactly 2T/9", wAtThick, s, h, thickLimit, wg, false, thick},
      {"strip just wider than 2T/9", std::nextafter(wAtThick, 1.0), s, h, thickLimit, wg, true, ""},
      {"strip 100.000000001 G", wAtGap, sNarrow, h, t, wg, true, ""},
      {"strip 100 G", 100 * sNarrow, sNarrow, h, t, wg, true, ""},
      {"strip just beyond 100.000000001 G", std::nextafter(wAtGap, 1.0), sNarrow, h, t, wg, false,
       gap},
      {"strip 100.00000001 G", 100.00000001 * sNarrow, sNarrow, h, t, wg, false, gap},
  };
  for (const auto& row : rows) {
    const CpwSubstrate substrate{row.h, 9.8, 0.001, row.t, 5.8e7};
    KCpwHein model(row.w, row.s, row.wg, &substrate);
    EXPECT_EQ(model.checkGeometry(), row.passes) << row.label;
    EXPECT_EQ(model.errorText(), row.message) << row.label;
  }
}

TEST_F(CpwLimits, FrequencyMayReachTheQuasiTemLimit) {
  const double w = 1e-4, s = 5e-5, er = 9.8;
  const CpwSubstrate substrate{1e-3, er, 0.001, 1e-6, 5.8e7};
  // W + 2G at most a tenth of the wavelength in the substrate material.
  const double quoted = 1 / (10 * std::sqrt(er * KCpwHein::kMu0 * KCpwHein::kEps0) * (w + 2 * s));
  // The model allows one part in 1e10 above the quoted frequency, so the last row, 1e-9 above it,
  // is refused.
  const double stored = quoted * 1.0000000001;
  struct Row {
    const char* label;
    double f;
    bool passes;
  };
  const Row rows[] = {
      {"at the stored limit", stored, true},
      {"at the quoted limit", quoted, true},
      {"just above the stored limit", std::nextafter(stored, kInfinity), false},
      {"1e-9 above the quoted limit", quoted * (1 + 1e-9), false},
  };
  for (const auto& row : rows) {
    KCpwHein model(w, s, 10 * (w + 2 * s), &substrate);
    EXPECT_EQ(model.checkQuasiTem(row.f), row.passes) << row.label;
    EXPECT_EQ(model.errorText(), row.passes ? "" : "Frequency exceeds quasi-TEM assumption")
        << row.label;
  }
}

// ---- The model's pieces --------------------------------------------------

// Geometries in metres covering thin (t < s/2), medium (s/2 < t <= s) and
// thick (t > s) conductors, and a narrow strip in wide gaps.
struct Geometry {
  const char* label;
  double w, s, t;
};
// By the thickness measure the last row is thin too, with 3e-6 against s/2 = 1e-4; what sets it
// apart is a gap four times the strip width.
const Geometry kGeometries[] = {
    {"thin conductor", 1e-4, 5e-5, 1e-6},
    {"medium conductor", 3e-4, 3e-5, 2e-5},
    {"thick conductor", 1e-4, 1e-5, 2e-5},
    {"narrow strip, wide gaps", 5e-5, 2e-4, 3e-6},
};

class CpwModel : public ::testing::Test {
 protected:
  void SetUp() override { std::feclearexcept(FE_ALL_EXCEPT); }

  // A model with its static quantities computed (ground planes 10 (W + 2G)).
  static KCpwHein prepared(const Geometry& geometry, CpwSubstrate& substrate) {
    // The substrate belongs to the caller, so the address handed to the model stays valid after
    // this function returns. Neither validity check is run here; the pieces under test need only
    // computeStatic.
    substrate = {1.0, 9.8, 0.001, geometry.t, 5.8e7};
    KCpwHein model(geometry.w, geometry.s, 10 * (geometry.w + 2 * geometry.s), &substrate);
    model.computeStatic();
    return model;
  }
};

// Relative step of f across `at`: the value at `at` (which belongs to the
// lower range) against the value one representable number above.
double jumpAt(const std::function<double(double)>& f, double at) {
  return relativeDifference(f(std::nextafter(at, kInfinity)), f(at));
}

// Difference of the logarithmic slopes d ln f / d ln omega just below and
// just above `at`: the fitted coefficients make the ranges join smoothly.
double kinkAt(const std::function<double(double)>& f, double at) {
  const double step = 1e-6;
  // For a power law the slope is its exponent, 0.5 for a square root, whatever the scale of f. It
  // needs f positive and `at` above zero, since both logarithms are of ratios to the values there.
  const auto slope = [&](double to) { return std::log(f(to) / f(at)) / std::log(to / at); };
  return std::fabs(slope(at * (1 + step)) - slope(at * (1 - step)));
}

TEST_F(CpwModel, ResistanceAndInductanceJoinSmoothlyAtEveryCrossover) {
  for (const auto& geometry : kGeometries) {
    CpwSubstrate substrate{};
    const KCpwHein model = prepared(geometry, substrate);
    // The crossovers have to rise strictly, or a range between two of them would be empty and the
    // joins tested below would not be those of neighbouring forms.
    ASSERT_LT(model.wc0, model.wc1) << geometry.label;
    ASSERT_LT(model.wg0, model.wg1) << geometry.label;
    ASSERT_LT(model.wL0, model.wL1) << geometry.label;
    ASSERT_LT(model.wL1, model.wL2) << geometry.label;

    const auto Rc = [&](double omega) { return model.centreResistance(omega); };
    const auto Rg = [&](double omega) { return model.groundResistance(omega); };
    const auto L = [&](double omega) { return model.inductance(omega); };
    struct Crossover {
      const char* name;
      std::function<double(double)> quantity;
      double omega;
    };
    const Crossover crossovers[] = {
        {"Rc at wc0", Rc, model.wc0}, {"Rc at wc1", Rc, model.wc1}, {"Rg at wg0", Rg, model.wg0},
        {"Rg at wg1", Rg, model.wg1}, {"L at wL0", L, model.wL0},   {"L at wL1", L, model.wL1},
        {"L at wL2", L, model.wL2},
    };
    for (const auto& crossover : crossovers) {
      // A jump test alone would accept a bend: a constant running into a square root meets it
      // without a jump but has a kink of 0.5, far above the 1e-4 allowed next.
      EXPECT_LT(jumpAt(crossover.quantity, crossover.omega), 1e-6)
          << geometry.label << ", " << crossover.name;
      EXPECT_LT(kinkAt(crossover.quantity, crossover.omega), 1e-4)
          << geometry.label << ", " << crossover.name;
    }

    // Direct current: the first range of every fit, at its base level.
    EXPECT_EQ(Rc(0) + Rg(0), model.Rc0 + model.Rg0) << geometry.label;
    EXPECT_EQ(L(0), model.Ldc) << geometry.label;
    // The flags were cleared once in SetUp and gather over everything since, so this also covers
    // the evaluations at omega = 0, where a division or a logarithm of the frequency would show.
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0) << geometry.label;
  }
}

TEST_F(CpwModel, ThicknessFactorFormsMeetAtHalfTheGap) {
  for (const auto& geometry : kGeometries) {
    CpwSubstrate substrate{};
    const KCpwHein model = prepared(geometry, substrate);
    const double half = geometry.s / 2;
    // The thickness is passed as an argument, so both forms are evaluated on one model whatever
    // its own t. Exactly s/2 still takes the lower form and the next representable number takes
    // the other.
    EXPECT_LT(relativeDifference(model.thicknessFactor(std::nextafter(half, kInfinity)),
                                 model.thicknessFactor(half)),
              1e-12)
        << geometry.label;
    EXPECT_NEAR(model.PA * (model.PB - model.PC), 1.0, 1e-12) << geometry.label;
  }
}

TEST_F(CpwModel, ThinAndThickLossFactorsMeetWhereTheThicknessEqualsTheGap) {
  for (const auto& geometry : kGeometries) {
    // Each model needs a substrate of its own, because prepared overwrites the object it is given
    // and the first model was handed its address.
    CpwSubstrate thinSubstrate{}, thickSubstrate{};
    Geometry atGap = geometry;
    atGap.t = geometry.s;  // t = s takes the thin forms
    const KCpwHein thin = prepared(atGap, thinSubstrate);
    // The smallest possible increase selects the thick forms while leaving the geometry
    // practically unchanged, so any larger difference comes from the formulas and not from the
    // thickness.
    atGap.t = std::nextafter(geometry.s, kInfinity);
    const KCpwHein thick = prepared(atGap, thickSubstrate);
    EXPECT_LT(relativeDifference(thick.lossFactor(1), thin.lossFactor(1)), 1e-9) << geometry.label;
    EXPECT_LT(relativeDifference(thick.lossFactor(2), thin.lossFactor(2)), 1e-9) << geometry.label;
    EXPECT_NE(thin.lossFactor(1), thin.lossFactor(2)) << geometry.label;
    // Of the arguments tried, only 1 selects the first factor; zero, negative and larger numbers
    // all fall to the second.
    for (std::int16_t n : {0, 2, -1, 7}) EXPECT_EQ(thin.lossFactor(n), thin.lossFactor(2)) << n;
  }
}

TEST_F(CpwModel, EllipticIntegralsMatchTheArithmeticGeometricMean) {
  // The polynomial approximations are good to 2e-8 absolute.
  for (double k : {0.01, 0.1, 0.3, 0.5, 0.7071067811865476, 0.9, 0.99, 0.9999}) {
    const auto exact = completeElliptic(k);
    // The cast comes before the multiplication so that 1 - k^2 is formed in long double. At k =
    // 0.9999 it is about 2e-4, and the subtraction would cancel leading digits of a product
    // already rounded to double.
    const auto complementary = completeElliptic(std::sqrt(1.0L - static_cast<long double>(k) * k));
    EXPECT_NEAR(KCpwHein::ellipticK(k), static_cast<double>(exact.K), 3e-8) << k;
    EXPECT_NEAR(KCpwHein::ellipticE(k), static_cast<double>(exact.E), 3e-8) << k;
    // The complementary functions take k itself and not sqrt(1 - k^2); passing the complement
    // would give the plain integral.
    EXPECT_NEAR(KCpwHein::ellipticKc(k), static_cast<double>(complementary.K), 3e-8) << k;
    EXPECT_NEAR(KCpwHein::ellipticEc(k), static_cast<double>(complementary.E), 3e-8) << k;
  }
}

// K grows without bound as k reaches 1. E(1) is 1 by definition, yet ellipticE throws there as
// well, so a caller has to keep the modulus below 1 for both.
TEST_F(CpwModel, UnitModulusIsAMathError) {
  EXPECT_THROW(KCpwHein::ellipticK(1.0), pravelt::TEvalError);
  EXPECT_THROW(KCpwHein::ellipticE(1.0), pravelt::TEvalError);
}

}  // namespace
