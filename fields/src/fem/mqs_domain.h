#pragma once

#include <optional>
#include <vector>

#include "domain.h"
#include "fields/cross_section.h"
#include "geometry.h"

// The domain of the magnetoquasistatic problem: the conductors with their
// conductivities, the ground planes as conductors of their own thickness,
// and a box far around them where the axial vector potential is held at
// zero. The dielectrics play no part (they are not magnetic).
namespace fields::detail::fem {

// The group of every ground conductor: the grounds are joined at the
// line's ends and carry the return current together.
inline constexpr int kReturnGroup = -1;

struct MqsConductor {
  Outline outline;              // convex
  std::optional<Outline> bore;  // a tube's hole, inside the outline
  double conductivity = 0;      // S/m
  int group = kReturnGroup;     // the signal's number, or kReturnGroup
  bool plane = false;           // a ground plane: no corner of it is refined
};

struct MqsDomain {
  // The far box and the outlines the exterior mesh follows (sides held).
  Domain box;
  std::vector<MqsConductor> conductors;
  int signals = 0;
  // A ground plane as wide as the box stands for an infinitely wide one: at
  // DC it adds no resistance.
  bool infinitePlane = false;
};

// The column of a conductor's group among the groups' unknowns and
// results: each signal by its number, then the return.
inline int GroupColumn(const MqsDomain& domain, const MqsConductor& conductor) {
  return conductor.group == kReturnGroup ? domain.signals : conductor.group;
}

// The skin depth 1 / sqrt(pi f mu0 sigma), m; infinite at DC.
double SkinDepth(double frequency, double conductivity);

// The domain of a validated cross-section; a circle becomes a polygon of
// circleSides sides. Throws GeometryError for what the losses do not cover
// (a flat conductor, which has no resistance defined; a shield box or a
// cut-out plane; a conductivity that is not positive).
MqsDomain MakeMqsDomain(const CrossSection& section, int circleSides);

}  // namespace fields::detail::fem
