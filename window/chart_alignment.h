#pragma once

#include <span>

namespace zolmer {

class QuantityChart;

// Lines up the plot areas of charts stacked in one column: each shown chart
// gets beside its plot area the room the widest axes among them take, so
// that the plot areas share their left and right edges whatever the widths
// of their axis labels. Hidden charts keep their own room.
void AlignPlotAreas(std::span<QuantityChart* const> charts);

}  // namespace zolmer
