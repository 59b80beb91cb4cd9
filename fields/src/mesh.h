#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "fields/cross_section.h"
#include "solve_control.h"

// The mesh: a rectilinear (tensor-product) grid with a line at every
// conductor face, layer interface and block edge, cells graded geometrically
// away from those lines and growing toward a far outer box.
namespace fields::detail {

// How fine a mesh is: the size of the first cell at a conductor edge as a
// fraction of the local feature size, the growth of each cell over the one
// before, and the fewest cells across any feature.
struct MeshDensity {
  double edgeCellFraction;
  double growth;
  int minCellsPerFeature;
};

// Node labels: a free node, a node held at ground, or the number (0, 1, ...)
// of the signal conductor that holds it.
inline constexpr int kFreeNode = -1;
inline constexpr int kGroundNode = -2;

struct Grid {
  std::vector<double> x, y;  // grid lines, increasing
  std::vector<double> er;    // per cell, index i + j * (columns of cells)
  std::vector<double> tand;  // per cell
  std::vector<int> label;    // per node, index i + j * x.size()
  int signals = 0;

  std::size_t CellColumns() const { return x.size() - 1; }
  std::size_t CellRows() const { return y.size() - 1; }
  std::size_t Cell(std::size_t i, std::size_t j) const { return i + j * CellColumns(); }
  std::size_t Node(std::size_t i, std::size_t j) const { return i + j * x.size(); }
};

// The grid lines of both axes, before the labels and materials: the mesh
// level 0 as the density asks, each further level halves every cell.
struct GridLines {
  std::vector<double> x, y;
};
// With a mirror wall the grid covers only x >= wall, the half of a
// mirror-symmetric cross-section; the wall is an edge of the domain.
GridLines MakeGridLines(const CrossSection& section, const MeshDensity& density,
                        const SolveControl& control, std::optional<double> wall = {});
GridLines Halve(const GridLines& lines);

// Labels the nodes and gives every cell its material. The nodes on a mirror
// wall are left free (the assembly decides what holds them).
Grid MakeGrid(const CrossSection& section, GridLines lines, bool mirrorWall = false);

// The free nodes of a grid of that many lines, counted without building it.
std::size_t FreeNodeEstimate(const GridLines& lines);

}  // namespace fields::detail
