#include "fields/section_synthesis.h"

#include <algorithm>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace fields {
namespace {

// The first step of the bracket doubles or halves the dimension; each later
// step is twice as long in log(dimension) (x2, x4, x16, ...), so that a
// target far away or out of reach costs few solves.
const double kFirstLogStep = std::log(2.0);
constexpr double kStepGrowth = 2.0;
// The search stops once the bracket (relative width) or the best point's
// impedance (relative residual) is finer than this share of the solver's own
// error estimate, so the search adds nothing noticeable to that error.
constexpr double kToleranceShare = 0.25;
// A floor for the tolerance, should a solve report no error at all.
constexpr double kSmallestTolerance = 1e-9;
// Solves a search usually needs, for the progress estimate.
constexpr int kUsualSolves = 12;
// Progress stays below this until the search has ended.
constexpr double kProgressBeforeEnd = 0.99;

double& Member(LineDimensions& dimensions, SolvedDimension dimension) {
  switch (dimension) {
    case SolvedDimension::Width: return dimensions.width;
    case SolvedDimension::Gap: return dimensions.gap;
    case SolvedDimension::Diameter: return dimensions.diameter;
    case SolvedDimension::Spacing: break;
  }
  return dimensions.spacing;
}

// Sets the searched dimension. A strip's etch stays as it is: with a top
// width given, the undercut (width - top width) is kept, and an etch factor
// keeps its value.
void SetDimension(LineDimensions& dimensions, SolvedDimension dimension, double value,
                  const LineDimensions& start) {
  Member(dimensions, dimension) = value;
  if (dimension == SolvedDimension::Width && start.topWidth)
    dimensions.topWidth = *start.topWidth + (value - start.width);
}

std::string NameOf(SolvedDimension dimension) {
  switch (dimension) {
    case SolvedDimension::Width: return "width";
    case SolvedDimension::Gap: return "gap";
    case SolvedDimension::Diameter: return "diameter";
    case SolvedDimension::Spacing: break;
  }
  return "spacing";
}

// A wider strip or a thicker wire lowers the impedance; a wider gap or
// spacing raises it.
bool ImpedanceRises(SolvedDimension dimension) {
  return dimension == SolvedDimension::Gap || dimension == SolvedDimension::Spacing;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

// A length for a message: in um below a millimetre, else in mm.
std::string LengthText(double metres) {
  constexpr double kMillimetre = 1e-3;
  if (metres < kMillimetre) return Number(metres * 1e6) + " um";
  return Number(metres * 1e3) + " mm";
}

// One solved point of the search.
struct SearchPoint {
  double logValue = 0;
  double logRatio = 0;  // log(impedance / target)
  Solution solution;
};

// Thrown inside the root finder when the search has spent its solves.
struct OutOfSolves {};

class ImpedanceSearch {
 public:
  ImpedanceSearch(SectionKind kind, const LineDimensions& start, SolvedDimension dimension,
                  double target, const SynthesisOptions& options)
      : kind_(kind),
        start_(start),
        dimensions_(start),
        dimension_(dimension),
        target_(target),
        options_(options) {}

  // log(impedance / target) at log(dimension) = logValue, from one solve.
  double Evaluate(double logValue) {
    if (solves_ >= options_.maxSolves) throw OutOfSolves{};
    SetDimension(dimensions_, dimension_, std::exp(logValue), start_);
    SolveOptions solveOptions = options_.solve;
    if (options_.solve.progress) {
      solveOptions.progress = [this](double fraction) { ReportProgress(fraction); };
    }
    const CrossSection section =
        options_.build ? options_.build(kind_, dimensions_) : BuildSection(kind_, dimensions_);
    SearchPoint point{logValue, 0, Solve(section, solveOptions)};
    ++solves_;
    point.logRatio = std::log(ImpedanceOf(point.solution) / target_);
    lastError_ = point.solution.error;
    if (!best_ || std::abs(point.logRatio) < std::abs(best_->logRatio)) best_ = point;
    return point.logRatio;
  }

  double Tolerance() const { return std::max(kToleranceShare * lastError_, kSmallestTolerance); }
  bool CloseEnough() const { return best_ && std::abs(best_->logRatio) <= Tolerance(); }
  const SearchPoint& Best() const { return *best_; }
  int Solves() const { return solves_; }
  double ImpedanceOf(const Solution& solution) const {
    return IsPair(kind_) ? solution.modes.value().zdiff : solution.z0;
  }

  SynthesisResult Result() const {
    SynthesisResult result;
    result.dimensions = dimensions_;
    result.value = std::exp(best_->logValue);
    SetDimension(result.dimensions, dimension_, result.value, start_);
    result.solution = best_->solution;
    result.impedance = ImpedanceOf(best_->solution);
    result.residual = std::abs(result.impedance / target_ - 1);
    result.solves = solves_;
    return result;
  }

  std::string TargetText() const {
    return (IsPair(kind_) ? "Zdiff = " : "Z0 = ") + Number(target_) + " ohm";
  }

 private:
  void ReportProgress(double fraction) {
    const double expected = std::max(kUsualSolves, solves_ + 2);
    const double overall = std::min(kProgressBeforeEnd, (solves_ + fraction) / expected);
    progress_ = std::max(progress_, overall);
    options_.solve.progress(progress_);
  }

  SectionKind kind_;
  LineDimensions start_;
  LineDimensions dimensions_;
  SolvedDimension dimension_;
  double target_;
  const SynthesisOptions& options_;
  int solves_ = 0;
  double lastError_ = 0;
  double progress_ = 0;
  std::optional<SearchPoint> best_;
};

// Steps from the start value toward the target until the impedance crosses
// it, and returns the two points either side (lower dimension first).
struct Bracket {
  double lowValue, highValue, lowRatio, highRatio;
};

std::optional<Bracket> FindBracket(ImpedanceSearch& search, double logStart,
                                   SolvedDimension dimension, double searchFactor) {
  double logValue = logStart;
  double ratio = search.Evaluate(logValue);
  if (ratio == 0 || search.CloseEnough()) return std::nullopt;
  // Too low an impedance with a rising dimension: go up; and so on.
  double step = (ratio < 0) == ImpedanceRises(dimension) ? kFirstLogStep : -kFirstLogStep;
  const double logLimit = logStart + std::copysign(std::log(searchFactor), step);
  while (true) {
    if (std::abs(logValue - logStart) >= std::abs(logLimit - logStart)) {
      const SearchPoint& last = search.Best();
      const bool largest = step > 0;
      throw SynthesisError(search.TargetText() + " is out of reach: the " +
                           (largest ? "largest " : "smallest ") + NameOf(dimension) + " tried, " +
                           LengthText(std::exp(logValue)) + ", gives " +
                           Number(search.ImpedanceOf(last.solution)) + " ohm");
    }
    const double nextValue =
        step > 0 ? std::min(logValue + step, logLimit) : std::max(logValue + step, logLimit);
    const double nextRatio = search.Evaluate(nextValue);
    if (nextRatio == 0 || search.CloseEnough()) return std::nullopt;
    if ((nextRatio < 0) != (ratio < 0)) {
      if (nextValue < logValue) return Bracket{nextValue, logValue, nextRatio, ratio};
      return Bracket{logValue, nextValue, ratio, nextRatio};
    }
    logValue = nextValue;
    ratio = nextRatio;
    step *= kStepGrowth;
  }
}

}  // namespace

bool HasDimension(SectionKind kind, SolvedDimension dimension) {
  switch (dimension) {
    case SolvedDimension::Width: return !IsRoundWire(kind);
    case SolvedDimension::Gap:
      return kind == SectionKind::Cpw || kind == SectionKind::GroundedCpw ||
             kind == SectionKind::DiffCpw || kind == SectionKind::DiffGroundedCpw;
    case SolvedDimension::Diameter: return IsRoundWire(kind);
    case SolvedDimension::Spacing: break;
  }
  return IsPair(kind) || kind == SectionKind::TwinWire;
}

SynthesisResult SynthesizeSection(SectionKind kind, const LineDimensions& start,
                                  SolvedDimension dimension, double targetOhms,
                                  const SynthesisOptions& options) {
  if (!HasDimension(kind, dimension)) {
    throw std::invalid_argument("This line section has no " + NameOf(dimension));
  }
  if (!(targetOhms > 0) || !std::isfinite(targetOhms)) {
    throw std::invalid_argument("The target impedance must be a positive number");
  }
  LineDimensions startDimensions = start;
  const double startValue = Member(startDimensions, dimension);
  if (!(startValue > 0) || !std::isfinite(startValue)) {
    throw std::invalid_argument("The start " + NameOf(dimension) + " must be positive");
  }
  if (!(options.searchFactor > 1) || options.maxSolves < 1) {
    throw std::invalid_argument("The search needs a factor above 1 and at least one solve");
  }

  ImpedanceSearch search(kind, start, dimension, targetOhms, options);
  try {
    const std::optional<Bracket> bracket =
        FindBracket(search, std::log(startValue), dimension, options.searchFactor);
    if (bracket && !search.CloseEnough()) {
      auto evaluate = [&search](double logValue) { return search.Evaluate(logValue); };
      auto finished = [&search](double a, double b) {
        return std::abs(b - a) <= search.Tolerance() || search.CloseEnough();
      };
      std::uintmax_t iterations = static_cast<std::uintmax_t>(options.maxSolves);
      boost::math::tools::toms748_solve(evaluate, bracket->lowValue, bracket->highValue,
                                        bracket->lowRatio, bracket->highRatio, finished,
                                        iterations);
    }
  } catch (const OutOfSolves&) {
    // The best point is still good when it lies within the solver's error.
    if (std::abs(search.Best().logRatio) > search.Best().solution.error) {
      const SynthesisResult closest = search.Result();
      throw SynthesisError("No " + NameOf(dimension) + " meets " + search.TargetText() +
                           " within the solver's error after " + std::to_string(search.Solves()) +
                           " solves; the closest, " + LengthText(closest.value) + ", gives " +
                           Number(closest.impedance) + " ohm");
    }
  }
  if (options.solve.progress) options.solve.progress(1.0);
  return search.Result();
}

}  // namespace fields
