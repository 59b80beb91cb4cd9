#include "window/chart_alignment.h"

#include <QMarginsF>

#include <algorithm>

#include "window/quantity_chart.h"

namespace zolmer {

void AlignPlotAreas(std::span<QuantityChart* const> charts) {
  QMarginsF widest;
  for (const QuantityChart* chart : charts) {
    if (chart->isHidden()) continue;
    const QMarginsF room = chart->AxisRoom();
    widest.setLeft(std::max(widest.left(), room.left()));
    widest.setRight(std::max(widest.right(), room.right()));
  }
  for (QuantityChart* chart : charts) {
    if (chart->isHidden()) continue;
    const QMarginsF room = chart->AxisRoom();
    chart->AddRoom(QMarginsF(widest.left() - room.left(), 0.0, widest.right() - room.right(), 0.0));
  }
}

}  // namespace zolmer
