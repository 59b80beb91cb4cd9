#pragma once

#include <memory>
#include <vector>

#include <Eigen/Core>

#include "../solve_control.h"
#include "mqs_domain.h"
#include "mqs_mesh.h"
#include "p2_space.h"

// The magnetoquasistatic problem of a line's conductors at one frequency:
// the axial vector potential A (complex), with in every conductor of group
// g the current density J = sigma (v_g - j w A), v_g the voltage drop per
// metre along the group,
//
//   -div(grad A) / mu0 + j w sigma A = sigma v_g,
//
// A = 0 on the far box (A. Konrad, "Integrodifferential finite element
// formulation of two-dimensional steady-state skin effect problems", IEEE
// Trans. Magn. 18(1), 284-292, 1982; P. P. Silvester and R. L. Ferrari,
// "Finite Elements for Electrical Engineers", 3rd ed., 1996, ch. 5). One
// factorisation solves a unit drop on each group; the currents they drive
// make the admittance matrix Y of the groups, and the impedance matrix of
// the signals with the return shared by the grounds follows as
// Z = P^T Y^-1 P, P carrying each signal's current back in the return.
// At DC the current is uniform, R = P^T S^-1 P with S the groups'
// conductances per metre, and L is the energy of the static potential of
// those currents.
namespace fields::detail::fem {

struct MqsImpedance {
  Eigen::MatrixXd r;  // ohm/m, signals x signals
  Eigen::MatrixXd l;  // H/m
  long unknowns = 0;
  // Above DC: R's share of each face region (mqs_face_losses.h), summing to R.
  std::vector<Eigen::MatrixXd> faces;
};

// A solve's potentials, for drawing its current: the potential at each
// free node of each group's unit drop (free nodes x groups), with views of
// the solver's P2 space, its numbering of the free nodes (per node, or -1),
// the groups' sources (mu0 b) and conductances that turn them into
// currents. The views live as long as the solver.
struct MqsPotentials {
  Eigen::MatrixXcd a;
  const P2Space* space = nullptr;
  const std::vector<int>* row = nullptr;
  const Eigen::MatrixXd* sources = nullptr;
  const Eigen::VectorXd* conductance = nullptr;
};

// The problem on one mesh, assembled once (the stiffness, the conductors'
// mass and the sources do not depend on the frequency) and solved at any
// frequency, every factorisation sharing one ordering and symbolic
// analysis. Throws GeometryError when no conductor carries the return.
class MqsSolver {
 public:
  MqsSolver(const MqsDomain& domain, const MqsMesh& mesh);
  ~MqsSolver();
  MqsSolver(const MqsSolver&) = delete;
  MqsSolver& operator=(const MqsSolver&) = delete;

  // The impedance at a frequency; with `potentials`, also the solution
  // behind it.
  MqsImpedance At(double frequency, const SolveControl& control,
                  MqsPotentials* potentials = nullptr);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// One frequency on its own mesh.
MqsImpedance SolveMqs(const MqsDomain& domain, const MqsMesh& mesh, double frequency,
                      const SolveControl& control);

}  // namespace fields::detail::fem
