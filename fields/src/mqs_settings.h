#pragma once

#include "fem/mqs_mesh.h"
#include "fields/solver.h"

// The current problem's mesh settings of each accuracy.
namespace fields::detail {

struct MqsSettings {
  int circleSides;
  fem::MqsGrading grading;
};

// The exterior mesh's growth and corner size of each accuracy, and the
// sides of a circle's polygon (the static solve's but at Fine, where the
// static solve takes 640 for its tighter target), for a mesh serving
// the frequencies from lowest to highest. Normal's exterior grows by 0.45
// of the distance: the diagonal R and L of a microstrip and an
// edge-coupled pair stay within 2e-4 of Fine's from 10 MHz to 67 GHz, with
// half the unknowns a growth of 0.3 takes.
inline MqsSettings MqsSettingsOf(Accuracy accuracy, double highest, double lowest = 0) {
  switch (accuracy) {
    case Accuracy::Fast: return {64, {highest, 0.5, 0.1, lowest}};
    case Accuracy::Fine: return {512, {highest, 0.2, 0.02, lowest}};
    case Accuracy::Normal: break;
  }
  return {192, {highest, 0.45, 0.05, lowest}};
}

}  // namespace fields::detail
