#pragma once

#include <vector>

#include <Eigen/Core>

#include "elements.h"
#include "p2_space.h"

// The residual a-posteriori error estimator of the weighted Laplace
// equation div(er grad u) = 0 (M. Ainsworth and J. T. Oden, "A Posteriori
// Error Estimation in Finite Element Analysis", 2000, ch. 2; R. Verfuerth,
// "A Review of A Posteriori Error Estimation and Adaptive Mesh-Refinement
// Techniques", 1996): per triangle, h^2 ||er lap u||^2 / er plus half of
// h_E ||[er du/dn]||^2 / er over each of its edges, the jump of the normal
// flux between neighbours (on a free boundary the flux itself). Edges held
// at fixed potential carry the conductors' charge and no residual. Its sum
// bounds the squared energy norm of the error up to a constant, which is
// all the marking needs.
namespace fields::detail::fem {

// Squared indicators per triangle, in the units of the energy form.
std::vector<double> ResidualIndicators(const P2Space& space, const Elements& elements,
                                       const std::vector<bool>& held,
                                       const Eigen::VectorXd& potential, Elements::Weight weight);

}  // namespace fields::detail::fem
