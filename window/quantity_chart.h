#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QChart;
class QChartView;
class QLabel;

namespace zolmer {

// One chart of the Plot window: one quantity against the varied one, drawn
// as a line broken at every point that has no value (NaN), so that refused
// points show as gaps. A value standing alone between gaps is drawn as a
// dot.
class QuantityChart : public QWidget {
  Q_OBJECT

 public:
  QuantityChart(const QString& name, QWidget* parent);

  // Draws `ys` against `xs`; the x axis is logarithmic when `logarithmic`.
  void Show(const std::vector<double>& xs, const std::vector<double>& ys, const QString& xTitle,
            const QString& yTitle, bool logarithmic);
  // Removes the curve, keeping the titles.
  void Clear();

  // The pieces of the drawn curve, and the points of each.
  std::vector<std::vector<QPointF>> Pieces() const;
  QString YTitle() const;
  bool LogarithmicX() const;

  // The read-out for the mouse at `position` in the chart's view: the
  // varied quantity under the mouse and the curve's value at the computed
  // point nearest to it; empty outside the plot area or without a curve.
  QString ReadoutAt(const QPoint& position) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ResetAxes(const QString& xTitle, const QString& yTitle, bool logarithmic);

  QChart* chart_;
  QChartView* view_;
  QLabel* readout_;
  std::vector<double> xs_, ys_;
};

}  // namespace zolmer
