#pragma once

#include <vector>

#include <Eigen/Core>
#include <Eigen/SparseCore>

#include "mesh.h"

// Assembly of the finite-volume system on the grid: one equation per free
// node, the conductors' potentials moved to the right-hand sides.
namespace fields::detail {

struct LinearSystem {
  Eigen::SparseMatrix<double> matrix;  // free nodes, lower triangle
  Eigen::MatrixXd rhs;                 // one column per signal conductor at 1 V
  std::vector<int> unknown;            // per node: its row, or -1 when held
};

// Which signal labels are excited, each at 1 V in its own right-hand side
// (column -1: held at 0 V), and whether a mirror wall (the grid's first
// column of nodes) is held at 0 V.
struct Excitations {
  std::vector<int> columnOfLabel;
  int columns = 0;
  bool wallHeld = false;
};

// Every signal in its own column, no wall held.
Excitations EachSignal(const Grid& grid);

// With air, every cell's permittivity is taken as 1 (the C0 problem).
LinearSystem Assemble(const Grid& grid, bool air, const Excitations& excitations);

// The potentials of every node for each excitation (one column each), from
// the free nodes' solution.
Eigen::MatrixXd NodePotentials(const Grid& grid, const Excitations& excitations,
                               const LinearSystem& system, const Eigen::MatrixXd& solution);

}  // namespace fields::detail
