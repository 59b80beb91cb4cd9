#pragma once

#include <span>
#include <string>
#include <vector>

#include "calculator/lines/calculator_state.h"
#include "calculator/lines/line.h"
#include "calculator/lines/line_type.h"
#include "calculator/lines/roughness.h"

namespace linecalc {

// The electrical characteristics of one line at one point, in base units.
// With a smooth conductor `loss` is exactly the engine's loss.
struct LineValues {
  double z0 = 0.0;               // characteristic impedance, ohms
  double eeff = 0.0;             // effective dielectric constant
  double loss = 0.0;             // total loss, dB per metre (roughness applied)
  double roughnessFactor = 1.0;  // K applied to the conductor part of the loss
};

// The line at one point: its values, or the engine's refusal.
struct LinePoint {
  double x = 0.0;  // the varied quantity: Hz or metres
  bool ok = false;
  LineValues values;    // when ok
  std::string message;  // when not ok: the engine's message, unchanged
};

// The quantity a response varies: the frequency, or the dimension a
// synthesis finds (the width of microstrip and stripline, the gap of the
// coplanar lines and the slot line, see SolvedMember).
enum class ResponseVariable { Frequency, Dimension };

// The loss of a line with a rough conductor, from the engine's loss of an
// analysis already made (`engineLoss`, dB per metre): with a smooth conductor
// the engine's loss itself; with a rough one a second call with a loss
// tangent of 0 gives the conductor loss alone (a loss-free substrate needs
// no call), the dielectric loss is the difference, and the total is K times
// the conductor loss plus the dielectric loss. Not ok, with the engine's
// message, when the engine refuses the second call.
struct RoughLoss {
  bool ok = true;
  double loss = 0.0;    // dB per metre
  double factor = 1.0;  // K
  std::string message;
};
RoughLoss RoughConductorLoss(const Line& line, double engineLoss, const Roughness& roughness);

// Analyses one line with the conductor roughness `roughness`. With a smooth conductor this is one
// engine call and the loss is the engine's. With a rough one a second call with a loss tangent of 0
// gives the conductor loss alone; the dielectric loss is the difference, and the total is K times
// the conductor loss plus the dielectric loss.
LinePoint EvaluateLine(const Line& line, const Roughness& roughness);
// The same for the line on the page of `type`.
LinePoint EvaluateLine(LineType type, const KCalculator& calc, const Roughness& roughness);

// EvaluateLine at each of `xs`, setting the varied quantity of a copy of
// the line to each point in turn. Points are evaluated in order, one engine
// call at a time; a refused point carries its message and the others go on.
std::vector<LinePoint> EvaluateLineResponse(const Line& line, ResponseVariable variable,
                                            std::span<const double> xs, const Roughness& roughness);
// The same for the line on the page of `type`.
std::vector<LinePoint> EvaluateLineResponse(LineType type, const KCalculator& calc,
                                            ResponseVariable variable, std::span<const double> xs,
                                            const Roughness& roughness);

// `count` points from `from` to `to`: evenly spaced, or (`logarithmic`) in a
// constant ratio, which needs both ends positive. The ends are exact; one
// point gives `from`. Empty for a count of 0.
std::vector<double> SpacedPoints(double from, double to, std::size_t count, bool logarithmic);

}  // namespace linecalc
