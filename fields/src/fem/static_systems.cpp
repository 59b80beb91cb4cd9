#include "static_systems.h"

#include <algorithm>

#include "elimination_order.h"
#include "fields/solver.h"

namespace fields::detail::fem {

StaticSystems::StaticSystems(const P2Space& space, const Elements& elements,
                             const std::vector<Excitations>& problems)
    : space_(space), elements_(elements) {
  NumberRows(problems);
}

void StaticSystems::NumberRows(const std::vector<Excitations>& problems) {
  const std::size_t n = space_.nodes.size();
  const auto holdsAxis = [](const Excitations& x) { return x.axisHeld; };
  const bool axisFree = !std::all_of(problems.begin(), problems.end(), holdsAxis);
  const bool axisTrails = axisFree && std::any_of(problems.begin(), problems.end(), holdsAxis);
  // The nodes free in every problem lead, in the order of elimination; the
  // axis's nodes, when one problem holds them and another does not, follow.
  const auto leads = [&](int label) {
    return label == kFreeNode || (label == kAxisNode && axisFree && !axisTrails);
  };
  const std::vector<int> order = EliminationOrder(space_);
  row_.assign(n, -1);
  count_ = 0;
  for (int node : order)
    if (leads(space_.label[node])) row_[node] = count_++;
  const int leading = count_;
  if (axisTrails)
    for (int node : order)
      if (space_.label[node] == kAxisNode) row_[node] = count_++;
  for (const Excitations& x : problems) {
    Problem problem;
    problem.rows = x.axisHeld ? leading : count_;
    problem.columns = x.columns;
    problem.held.assign(n, true);
    problem.drives.assign(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
      const int label = space_.label[i];
      if (row_[i] >= 0 && row_[i] < problem.rows)
        problem.held[i] = false;
      else if (label >= 0)
        problem.drives[i] = x.columnOfSignal[label];
    }
    problems_.push_back(std::move(problem));
  }
}

std::vector<Eigen::MatrixXd> StaticSystems::Potentials(Elements::Weight weight) {
  std::vector<Eigen::MatrixXd> rhs;
  for (const Problem& problem : problems_) rhs.push_back(Eigen::MatrixXd::Zero(count_, problem.columns));
  std::vector<Eigen::Triplet<double>> entries;
  entries.reserve(space_.elementNodes.size() * kNodes * (kNodes + 1) / 2);
  for (std::size_t t = 0; t < space_.elementNodes.size(); ++t) {
    const LocalMatrix local = elements_.Weighted(static_cast<int>(t), weight);
    const auto& nodes = space_.elementNodes[t];
    for (int p = 0; p < kNodes; ++p) {
      const int rp = row_[nodes[p]];
      if (rp < 0) continue;
      for (int q = 0; q < kNodes; ++q) {
        const int rq = row_[nodes[q]];
        if (rq >= rp) entries.emplace_back(rp, rq, local[p][q]);
      }
    }
    // The held nodes' potentials move to the right-hand sides.
    for (std::size_t i = 0; i < problems_.size(); ++i) {
      const Problem& problem = problems_[i];
      for (int p = 0; p < kNodes; ++p) {
        const int rp = row_[nodes[p]];
        if (rp < 0 || rp >= problem.rows) continue;
        for (int q = 0; q < kNodes; ++q)
          if (problem.drives[nodes[q]] >= 0) rhs[i](rp, problem.drives[nodes[q]]) -= local[p][q];
      }
    }
  }
  upper_.resize(count_, count_);
  upper_.setFromTriplets(entries.begin(), entries.end());
  if (count_ > 0) {
    if (!analysed_) {
      ldlt_.analyzePattern(upper_);
      analysed_ = true;
    }
    ldlt_.factorize(upper_);
    if (ldlt_.info() != Eigen::Success)
      throw SolverFailure("The field solver could not factorise its system");
  }
  std::vector<Eigen::MatrixXd> potentials;
  for (std::size_t i = 0; i < problems_.size(); ++i)
    potentials.push_back(NodePotentials(problems_[i], Solve(problems_[i], std::move(rhs[i]))));
  return potentials;
}

// L D L^T x = b on the problem's leading rows: with b zero below them, the
// forward substitution gives L11^-1 b1 there, and with the rest of D^-1 y
// set to zero the backward one gives L11^-T D1^-1 L11^-1 b1 = K11^-1 b1.
Eigen::MatrixXd StaticSystems::Solve(const Problem& problem, Eigen::MatrixXd rhs) const {
  if (count_ == 0) return rhs;
  ldlt_.matrixL().solveInPlace(rhs);
  rhs = ldlt_.vectorD().asDiagonal().inverse() * rhs;
  rhs.bottomRows(count_ - problem.rows).setZero();
  ldlt_.matrixU().solveInPlace(rhs);
  if (!rhs.allFinite()) throw SolverFailure("The field solver could not solve its system");
  return rhs;
}

Eigen::MatrixXd StaticSystems::NodePotentials(const Problem& problem,
                                              const Eigen::MatrixXd& solution) const {
  Eigen::MatrixXd potentials =
      Eigen::MatrixXd::Zero(static_cast<Eigen::Index>(row_.size()), problem.columns);
  for (std::size_t i = 0; i < row_.size(); ++i) {
    const auto node = static_cast<Eigen::Index>(i);
    if (!problem.held[i])
      potentials.row(node) = solution.row(row_[i]);
    else if (problem.drives[i] >= 0)
      potentials(node, problem.drives[i]) = 1;
  }
  return potentials;
}

}  // namespace fields::detail::fem
