#include "calculator/boards/stackup_export.h"

#include <vector>

#include "calculator/core/number_format.h"
#include "calculator/lines/touchstone.h"

namespace linecalc {
namespace {

std::string MatrixText(const char* name, const fields::Matrix& matrix, bool zero) {
  std::string text = std::string(name) + '\n';
  for (int row = 0; row < matrix.size; ++row) {
    for (int column = 0; column < matrix.size; ++column) {
      if (column > 0) text += ',';
      text += FormatRoundTrip(zero ? 0.0 : matrix(row, column));
    }
    text += '\n';
  }
  return text;
}

}  // namespace

std::string RlgcText(const StackupAnswer& answer, double frequency) {
  const fields::Solution& solution = answer.solution;
  return "! RLGC per metre, one row and column per signal conductor, G at " +
         FormatRoundTrip(frequency) +
         " Hz; R is 0: conductor loss is not computed by the field solver yet\n" +
         MatrixText("R (ohm/m)", solution.l, true) + MatrixText("L (H/m)", solution.l, false) +
         MatrixText("G (S/m)", solution.g, false) + MatrixText("C (F/m)", solution.c, false);
}

std::string StackupTouchstone(const StackupAnswer& answer, double solvedFrequency, double length,
                              std::span<const double> frequencies, double reference) {
  const fields::Solution& solution = answer.solution;
  const double eeff = solution.modes ? solution.modes->eeffOdd : solution.eeff;
  std::vector<TouchstonePoint> points;
  for (const double frequency : frequencies) {
    const double loss =
        solvedFrequency > 0 ? answer.dielectricLossDbPerMetre * frequency / solvedFrequency : 0;
    points.push_back({frequency, LineSectionSParameters(answer.impedance,
                                                        PropagationConstant(loss, eeff, frequency),
                                                        length, reference)});
  }
  const std::vector<std::string> comments{
      std::string(solution.modes ? "Differential mode of a coupled pair" : "Single line") +
          " from the field solver's static solution: Z = " + FormatRoundTrip(answer.impedance) +
          " ohm, eeff = " + FormatRoundTrip(eeff),
      "Length " + FormatRoundTrip(length) +
          " m; dielectric loss only (conductor loss is not computed by the field solver yet)"};
  return TouchstoneText(comments, points, reference);
}

}  // namespace linecalc
