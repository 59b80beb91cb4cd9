#pragma once

#include <complex>
#include <span>
#include <string>
#include <vector>

#include <Eigen/Core>

#include "calculator/lines/calculator_state.h"
#include "calculator/lines/line.h"
#include "calculator/lines/line_response.h"
#include "calculator/lines/line_type.h"
#include "calculator/lines/roughness.h"

namespace linecalc {

// The two-port scattering parameters of a line section at one frequency.
struct SParameters {
  std::complex<double> s11, s21, s12, s22;
};

// The propagation constant gamma = alpha + j beta in 1/m of a line with a loss
// in dB per metre and an effective dielectric constant, at `freq` Hz:
// alpha = loss / (20 log10 e) nepers per metre, beta = 2 pi f sqrt(eeff) / c0.
std::complex<double> PropagationConstant(double lossDbPerMetre, double eeff, double freq);

// The S-parameters, for the reference impedance `reference` at both ports, of
// a uniform line section of characteristic impedance `z0` (ohms, real),
// propagation constant `gamma` (1/m) and length `length` (m). Its chain
// matrix is [cosh(gl), z0 sinh(gl); sinh(gl)/z0, cosh(gl)], turned into S
// with the usual two-port conversion; the section is symmetric and
// reciprocal, so S22 equals S11 and S12 equals S21 exactly.
SParameters LineSectionSParameters(double z0, std::complex<double> gamma, double length,
                                   double reference);

// One frequency of a Touchstone file.
struct TouchstonePoint {
  double freq = 0.0;  // Hz
  SParameters s;
};

// A 2-port Touchstone version 1 text: the comment lines (each written after
// "! "), the option line "# HZ S RI R <reference>", then one line per point
// with the frequency and S11, S21, S12, S22 as real and imaginary parts.
// Every number is written in the shortest form that reads back to the same
// double. The points must be in ascending frequency.
std::string TouchstoneText(std::span<const std::string> comments,
                           std::span<const TouchstonePoint> points, double reference);

// One frequency of an N-port Touchstone file.
struct TouchstoneMatrixPoint {
  double freq = 0.0;  // Hz
  Eigen::MatrixXcd s;
};

// An N-port Touchstone version 1 text (the file's extension is .sNp): the
// comment lines, the option line, then per point the frequency and the
// matrix as real and imaginary parts, a 2-port's in the order S11, S21, S12,
// S22 on one line, a larger matrix row by row, each row on a new line and at
// most four parameters to a line. The numbers read back to the same doubles.
std::string TouchstoneMatrixText(std::span<const std::string> comments,
                                 std::span<const TouchstoneMatrixPoint> points, double reference);

// The comment lines describing the section: the line type, its dimensions,
// the substrate, the conductor, the length, the roughness and the reference
// impedance, in base units.
std::vector<std::string> LineSectionComments(const Line& line, const Roughness& roughness,
                                             double reference);
// The same for the line on the page of `type`.
std::vector<std::string> LineSectionComments(LineType type, const KCalculator& calc,
                                             const Roughness& roughness, double reference);

// The line in one sentence, for the title of its charts: its type, its
// dimensions, its materials and its conductor surface, as the comments state
// them but in the window's number format and lengths in um.
std::string LineTitle(LineType type, const KCalculator& calc, const Roughness& roughness);

// A Touchstone file of a line section, or why there is none.
struct LineTouchstone {
  bool ok = false;
  std::string text;         // when ok
  double failedFreq = 0.0;  // when not ok: the first frequency the engine refused
  std::string message;      // when not ok: the engine's message, unchanged
};

// The Touchstone text of the section of the line's length
// analysed at each of `freqs` (ascending) with the conductor `roughness`,
// both ports referred to `reference` ohms; or the first frequency refused,
// with the engine's message (or "The S-parameters are not finite numbers"
// when a section is so long and lossy that they overflow).
LineTouchstone LineSectionTouchstone(const Line& line, std::span<const double> freqs,
                                     const Roughness& roughness, double reference);
// The same for the line on the page of `type`.
LineTouchstone LineSectionTouchstone(LineType type, const KCalculator& calc,
                                     std::span<const double> freqs, const Roughness& roughness,
                                     double reference);

}  // namespace linecalc
