#pragma once

#include <QWidget>

#include <vector>

#include "calculator/boards/tolerance.h"
#include "calculator/core/message_sink.h"
#include "calculator/tools/stackup_settings.h"
#include "window/background_solves.h"
#include "window/stackup_inputs.h"

class QChart;
class QComboBox;
class QLabel;
class QLineEdit;

namespace zolmer {

class SolveStatusLine;

// The Stack-up window's tolerance study: +- ranges on the width (per cent),
// the etch factor, every dielectric's thickness (per cent) and er; the
// corner cases, or a Monte Carlo run of a given size and seed on all
// processors, with the impedance's range, its percentiles and a histogram.
class StackupTolerancePanel : public QWidget {
 public:
  StackupTolerancePanel(StackupSource source, linecalc::MessageSink& messages,
                        QWidget* parent = nullptr);
  ~StackupTolerancePanel() override;

  void RunCorners();
  void RunMonteCarlo();
  void Cancel();
  bool Running() const { return solves_.Busy(); }
  // The impedances of the last study, in corner or sample order.
  const std::vector<double>& Values() const { return values_; }
  QString SummaryText() const;
  QString StatusText() const;
  // The bars of the histogram shown.
  std::vector<int> HistogramCounts() const;

  void ApplySettings(const linecalc::StackupSettings& settings);
  void CollectSettings(linecalc::StackupSettings& settings) const;

 private:
  struct Request {
    StackupInputs inputs;
    std::vector<linecalc::ToleranceRange> ranges;
  };
  void BuildControls();
  std::optional<Request> ReadRequest();
  void Start(Request request, std::optional<std::size_t> samples);
  void Finished(SolveOutcome<std::vector<double>> outcome, bool samples);
  void ShowHistogram();

  StackupSource source_;
  linecalc::MessageSink& messages_;
  std::vector<double> values_;
  QLineEdit* width_ = nullptr;
  QLineEdit* etch_ = nullptr;
  QLineEdit* thickness_ = nullptr;
  QLineEdit* er_ = nullptr;
  QLineEdit* samples_ = nullptr;
  QLineEdit* seed_ = nullptr;
  QComboBox* distribution_ = nullptr;
  QLabel* summary_ = nullptr;
  QChart* chart_ = nullptr;
  SolveStatusLine* status_ = nullptr;
  BackgroundSolves<std::vector<double>> solves_{*this};
};

}  // namespace zolmer
