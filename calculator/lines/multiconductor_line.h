#pragma once

#include <Eigen/Core>

// The scattering matrix of a uniform multiconductor transmission line from
// its per-unit-length matrices: N signal conductors over a common return
// make a 2N-port.
namespace linecalc {

// Per-metre resistance (ohm/m), inductance (H/m), conductance (S/m) and
// capacitance (F/m) matrices, N x N, one row and column per signal
// conductor. R may be zero (perfect conductors), G may be zero.
struct RlgcMatrices {
  Eigen::MatrixXd r, l, g, c;
};

// The 2N x 2N scattering matrix of a section `length` metres long at `freq`
// Hz, every port referred to `reference` ohms (real). Port k (0-based,
// k < N) is conductor k at the near end, port N + k the same conductor at
// the far end.
//
// The section is solved in its modes (C. R. Paul, "Analysis of
// Multiconductor Transmission Lines", 2nd ed., 2008, ch. 7): Z Y = T G^2
// T^-1 with Z = R + jwL, Y = G + jwC, the modal propagation constants the
// roots of G^2 with a non-negative real part, and the characteristic
// admittance Y0 = Z^-1 T G T^-1. Written in the forward and backward
// waves' amplitudes at their own launching ends, the port waves involve
// only exp(-G length), whose magnitude never exceeds 1, so long lossy
// sections and lossless ones at their resonances stay well conditioned.
// Where every mode's electrical length is tiny (at and near DC) the
// admittance form with the limits of x coth x and x csch x takes over; at
// DC with perfect conductors the section is a plain through connection.
Eigen::MatrixXcd MulticonductorSParameters(const RlgcMatrices& line, double freq, double length,
                                           double reference);

// The mixed-mode matrix of a pair's 4-port (ports 0, 1 the two conductors'
// near ends, 2, 3 their far ends): rows and columns in the order
// differential port 1, differential port 2, common port 1, common port 2,
// so that its blocks are Sdd, Sdc, Scd and Scc (D. E. Bockelman and W. R.
// Eisenstadt, IEEE Trans. MTT 43(7), 1530-1539, 1995). Its differential
// ports are referred to twice the single-ended reference, its common ports
// to half of it.
Eigen::Matrix4cd MixedModeSParameters(const Eigen::Matrix4cd& singleEnded);

}  // namespace linecalc
