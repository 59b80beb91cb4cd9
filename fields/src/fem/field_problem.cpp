#include "field_problem.h"

#include "../physical_constants.h"
#include "fields/solver.h"
#include "residual_estimator.h"

namespace fields::detail::fem {
namespace {

using Weight = Elements::Weight;

// eps0 times the energy form of every pair of columns, element by element.
Eigen::MatrixXd EnergyMatrix(const P2Space& space, const Elements& elements,
                             const Eigen::MatrixXd& potentials, Weight weight) {
  const Eigen::Index columns = potentials.cols();
  Eigen::MatrixXd sum = Eigen::MatrixXd::Zero(columns, columns);
  Eigen::Matrix<double, kNodes, Eigen::Dynamic> local(kNodes, columns), kLocal(kNodes, columns);
  Eigen::Matrix<double, kNodes, kNodes> k;
  for (std::size_t t = 0; t < elements.stiffness.size(); ++t) {
    const LocalMatrix weighted = elements.Weighted(static_cast<int>(t), weight);
    for (int p = 0; p < kNodes; ++p) {
      local.row(p) = potentials.row(space.elementNodes[t][p]);
      for (int q = 0; q < kNodes; ++q) k(p, q) = weighted[p][q];
    }
    kLocal.noalias() = k * local;
    sum.noalias() += local.transpose() * kLocal;
  }
  return kEps0 * sum;
}

// Adds each triangle's indicator of the potentials, column by column
// relative to the column's energy (the capacitance's relative error);
// returns the sum over the triangles and columns.
double AddIndicators(const P2Space& space, const Elements& elements, const std::vector<bool>& held,
                     const Eigen::MatrixXd& potentials, const Eigen::MatrixXd& energy,
                     Weight weight, std::vector<double>& indicators) {
  double total = 0;
  for (Eigen::Index column = 0; column < potentials.cols(); ++column) {
    const std::vector<double> eta =
        ResidualIndicators(space, elements, held, potentials.col(column), weight);
    const double scale = kEps0 / energy(column, column);
    for (std::size_t t = 0; t < eta.size(); ++t) {
      indicators[t] += scale * eta[t];
      total += scale * eta[t];
    }
  }
  return total;
}

}  // namespace

std::vector<ProblemResult> SolveProblems(const P2Space& space, const Elements& elements,
                                         const std::vector<Excitations>& problems,
                                         const SolveControl& control) {
  StaticSystems systems(space, elements, problems);
  control.Poll();
  const std::vector<Eigen::MatrixXd> potentials = systems.Potentials(Weight::Dielectric);
  control.Poll();
  std::vector<ProblemResult> results(problems.size());
  std::vector<double> dielectricError(problems.size());
  for (std::size_t i = 0; i < problems.size(); ++i) {
    ProblemResult& result = results[i];
    const int columns = problems[i].columns;
    result.unknowns = systems.Unknowns(i);
    result.indicators.assign(elements.stiffness.size(), 0.0);
    result.potentials = potentials[i];
    result.c = EnergyMatrix(space, elements, result.potentials, Weight::Dielectric);
    result.loss = elements.lossless ? Eigen::MatrixXd::Zero(columns, columns)
                                    : EnergyMatrix(space, elements, result.potentials, Weight::Loss);
    dielectricError[i] = AddIndicators(space, elements, systems.Held(i), result.potentials,
                                       result.c, Weight::Dielectric, result.indicators);
    result.c0 = result.c / elements.material.front().er;
    result.estimate = dielectricError[i];
  }
  if (elements.homogeneous) return results;
  const std::vector<Eigen::MatrixXd> airPotentials = systems.Potentials(Weight::Air);
  for (std::size_t i = 0; i < problems.size(); ++i) {
    ProblemResult& result = results[i];
    result.c0 = EnergyMatrix(space, elements, airPotentials[i], Weight::Air);
    const double airError = AddIndicators(space, elements, systems.Held(i), airPotentials[i],
                                          result.c0, Weight::Air, result.indicators);
    result.estimate = 0.5 * (dielectricError[i] + airError);
  }
  return results;
}

}  // namespace fields::detail::fem
