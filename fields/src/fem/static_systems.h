#pragma once

#include <array>
#include <vector>

#include <Eigen/Core>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include "elements.h"
#include "p2_space.h"

// The linear systems of the electrostatic problems on one mesh. They share
// one numbering of the free nodes, in the order of elimination, one sparsity
// pattern and, for each permittivity weighting, one factorisation:
// - the rows are numbered in the order of elimination (elimination_order.h)
//   and assembled in that order, so that the factorisation takes the matrix
//   as it is, without a permuted copy;
// - on a mirrored half the mirror axis's nodes come last: the odd problem,
//   which holds them at 0 V, has the even problem's matrix without those
//   rows and columns, and the leading block of the even problem's LDL^T
//   factor is its factor (L11 D1 L11^T = K11). One factorisation solves both.
namespace fields::detail::fem {

// Which signal drives which right-hand side (-1: held at 0 V), and whether
// the mirror axis is held at 0 V (the odd problem of a mirrored section).
struct Excitations {
  std::vector<int> columnOfSignal;
  int columns = 0;
  bool axisHeld = false;
};

class StaticSystems {
 public:
  StaticSystems(const P2Space& space, const Elements& elements,
                const std::vector<Excitations>& problems);

  // Factorises the system of the weighting and returns each problem's node
  // potentials (nodes x columns, the driven nodes at 1 V). Throws
  // SolverFailure when the system cannot be solved.
  std::vector<Eigen::MatrixXd> Potentials(Elements::Weight weight);

  // The unknowns of a problem, and per node whether it is held there.
  long Unknowns(std::size_t problem) const { return problems_[problem].rows; }
  const std::vector<bool>& Held(std::size_t problem) const { return problems_[problem].held; }

 private:
  struct Problem {
    int rows = 0;  // the leading rows of the shared numbering it solves
    int columns = 0;
    std::vector<bool> held;
    std::vector<int> drives;  // per node: the column its signal drives at 1 V, or -1
  };
  void NumberRows(const std::vector<Excitations>& problems);
  Eigen::MatrixXd Solve(const Problem& problem, Eigen::MatrixXd rhs) const;
  Eigen::MatrixXd NodePotentials(const Problem& problem, const Eigen::MatrixXd& solution) const;

  const P2Space& space_;
  const Elements& elements_;
  std::vector<int> row_;  // per node, or -1 when every problem holds it
  int count_ = 0;
  std::vector<Problem> problems_;
  Eigen::SparseMatrix<double> upper_;  // the upper triangle, rows in the order of elimination
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Upper,
                        Eigen::NaturalOrdering<int>>
      ldlt_;
  bool analysed_ = false;
};

}  // namespace fields::detail::fem
