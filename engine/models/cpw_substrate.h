#pragma once
// Substrate and conductor of a coplanar waveguide, in SI units, as the
// coplanar model reads them.

namespace pravelt {

struct CpwSubstrate {
  double h;      // substrate height, m (enters only the height check)
  double er;     // relative dielectric constant
  double tand;   // dielectric loss tangent
  double t;      // conductor thickness, m
  double sigma;  // conductivity, S/m
};

}  // namespace pravelt
