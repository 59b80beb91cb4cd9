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

// With air, every cell's permittivity is taken as 1 (the C0 problem).
LinearSystem Assemble(const Grid& grid, bool air);

// The potentials of every node for each signal at 1 V (one column each),
// from the free nodes' solution.
Eigen::MatrixXd NodePotentials(const Grid& grid, const LinearSystem& system,
                               const Eigen::MatrixXd& solution);

}  // namespace fields::detail
