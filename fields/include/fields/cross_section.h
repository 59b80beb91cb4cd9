#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// The description of a 2-D line cross-section for the field solver.
//
// Coordinates are in metres. x runs across the line; y runs upward, with
// y = 0 at the bottom of the layer stack (the top face of the bottom ground
// plane when there is one). Layers are listed bottom to top; with a top
// ground plane it lies on the top face of the last layer, otherwise air fills
// the half-space above the stack. Without a bottom ground plane air also
// fills the half-space below the stack.
namespace fields {

struct Layer {
  double thickness = 0;  // m
  double er = 1;         // relative permittivity
  double tand = 0;       // loss tangent
};

enum class ConductorRole { Signal, Ground };

// A rectangular conductor; thickness 0 is an infinitely thin strip.
struct Conductor {
  double x = 0;          // left edge, m
  double y = 0;          // bottom face, m above the bottom of the stack
  double width = 0;      // m
  double thickness = 0;  // m
  ConductorRole role = ConductorRole::Signal;
};

// A rectangle of dielectric that takes the place of the layers (or the air)
// where it lies, such as a solder-mask coating around a strip. Later blocks
// cover earlier ones.
struct DielectricBlock {
  double x = 0;       // left edge, m
  double y = 0;       // bottom face, m
  double width = 0;   // m
  double height = 0;  // m
  double er = 1;
  double tand = 0;
};

struct CrossSection {
  std::vector<Layer> layers;  // bottom to top
  bool bottomGround = true;
  bool topGround = false;
  std::vector<Conductor> conductors;
  std::vector<DielectricBlock> blocks;
};

// A cross-section that cannot be solved; the text names the problem
// ("Conductor 2 overlaps conductor 1", "Layer 1: er must be at least 1").
class GeometryError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Checks a cross-section and throws GeometryError naming the first problem:
// no layer or a non-positive layer thickness, er < 1, a negative loss
// tangent, a non-finite number, no signal conductor, a zero or negative
// conductor width or a negative thickness, overlapping conductors, a
// conductor cutting through a ground plane or lying outside the stack where
// a ground plane closes it, a length (or the whole cross-section) outside
// 1 pm to 1 km, and a conductor narrower, or a signal conductor nearer to
// another conductor or a ground plane, than 1e-8 of the cross-section's
// size, which the solver's mesh cannot resolve.
void Validate(const CrossSection& section);

}  // namespace fields
