#pragma once

#include "fem/mqs_domain.h"
#include "fem/mqs_mesh.h"
#include "fem/mqs_solve.h"
#include "fields/losses.h"

// The current density in a line's conductors at one frequency, for
// drawing, from the magnetoquasistatic solution (fem/mqs_solve.h) whose
// impedance the loss solve reports.
namespace fields::detail {

// |J| in every conductor triangle with 1 A in the first signal returning
// in the grounds, from the potentials of a solve on `mesh` at `frequency`.
CurrentDensity CurrentDensityOf(const fem::MqsDomain& domain, const fem::MqsMesh& mesh,
                                const fem::MqsPotentials& solved, double frequency);

}  // namespace fields::detail
