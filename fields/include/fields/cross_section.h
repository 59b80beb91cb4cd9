#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fields/roughness.h"

// The description of a 2-D line cross-section for the field solver.
//
// Coordinates are in metres. x runs across the line; y runs upward, with
// y = 0 at the bottom of the layer stack (the top face of the bottom ground
// plane when there is one). Layers are listed bottom to top; with a top
// ground plane it lies on the top face of the last layer, otherwise air fills
// the half-space above the stack. Without a bottom ground plane air also
// fills the half-space below the stack.
namespace fields {

// How a loss solve varies a dielectric's er and tan(delta) with frequency.
enum class DielectricModel {
  Constant,          // er and tan(delta) as given, at every frequency
  DjordjevicSarkar,  // er and tan(delta) given at a reference frequency
};

struct Layer {
  double thickness = 0;  // m
  double er = 1;         // relative permittivity
  double tand = 0;       // loss tangent
  // The loss solve's model for this layer and, for Djordjevic-Sarkar, the
  // frequency (Hz) at which er and tand are given; unset, the loss
  // solve's options (LossOptions::dielectric, referenceFrequency) apply.
  std::optional<DielectricModel> model;
  std::optional<double> referenceFrequency;
};

enum class ConductorRole { Signal, Ground };

// Annealed copper, S/m: the conductivity of every conductor unless set.
inline constexpr double kCopperConductivity = 5.8e7;

// A conductor's surface roughness for the losses, per face: a copper foil's
// treated side, bonded to the laminate, is rougher than its drum side, and
// the etched sides differ from both. A face's setting, when unset, is the
// loss solve's (LossOptions::roughness). A face is the top, the bottom or a
// side by its outward normal (within 45 degrees of up, of down, or
// otherwise), which also divides a circle's or a polygon's surface.
struct ConductorRoughness {
  std::optional<Roughness> top, bottom, sides;
};

struct Point {
  double x = 0, y = 0;  // m
};

enum class ConductorShape {
  Rectangle,  // x, y, width, thickness
  Trapezoid,  // a rectangle's bottom face, and a top face topWidth wide centred over it
  Polygon,    // the vertices in `outline`, clockwise or anticlockwise
  Circle,     // a round wire: centre (x, y), radius
};

// A conductor. The fields a shape does not use are ignored. A rectangle or
// trapezoid of thickness 0 is an infinitely thin strip.
struct Conductor {
  double x = 0;          // left edge of the bottom face, m (a circle: its centre)
  double y = 0;          // bottom face, m above the bottom of the stack (a circle: its centre)
  double width = 0;      // bottom face, m
  double thickness = 0;  // m
  ConductorRole role = ConductorRole::Signal;
  ConductorShape shape = ConductorShape::Rectangle;
  // A trapezoid's top face, m: narrower than the bottom for an etched trace,
  // wider for one etched from below; equal widths make the rectangle.
  double topWidth = 0;
  std::vector<Point> outline;  // a polygon's vertices, m; at least three, not crossing
  double radius = 0;           // a circle's radius, m
  double conductivity = kCopperConductivity;  // S/m, for the losses
  ConductorRoughness roughness;               // for the losses
};

// A region of dielectric that takes the place of the layers (or the air)
// where it lies, such as a resin-filled gap. A rectangle unless `outline`
// lists a polygon's vertices (then x, y, width and height are ignored), or a
// circle when `radius` is positive.
// Later blocks cover earlier ones.
struct DielectricBlock {
  double x = 0;       // left edge, m
  double y = 0;       // bottom face, m
  double width = 0;   // m
  double height = 0;  // m
  double er = 1;
  double tand = 0;
  std::vector<Point> outline;
  double radius = 0;  // when positive, a circle centred on (x, y) such as a wire's sleeve
  // The loss solve's model for this block, as a Layer's.
  std::optional<DielectricModel> model;
  std::optional<double> referenceFrequency;
};

// A conformal coating (a solder mask) over the top of the stack and the
// conductors that lie on it, following their shape: `overSubstrate` thick on
// the bare top layer, `overTrace` over a conductor's top face and
// `onSides` across its sides (perpendicular to a slanted side). It is laid
// over the layers and under the dielectric blocks.
struct Coating {
  double overSubstrate = 0;  // m
  double overTrace = 0;      // m
  double onSides = 0;        // m
  double er = 1;
  double tand = 0;
  // The loss solve's model for the coating, as a Layer's.
  std::optional<DielectricModel> model;
  std::optional<double> referenceFrequency;
};

// A gap in a ground plane under (or over) a trace: the plane is open from
// centre - width/2 to centre + width/2, and a solid ground lies `depth`
// behind it (below the bottom plane, above the top plane), with a
// dielectric of er and tand between the two.
struct PlaneCutout {
  double centre = 0;  // m
  double width = 0;   // m
  double depth = 0;   // m
  double er = 1;
  double tand = 0;
};

// A grounded shield around the whole cross-section: side walls at x = left
// and x = right, a floor at y = bottom and a lid at y = top. A ground plane
// takes the place of the floor or lid it coincides with (bottom = 0 with a
// bottom plane, top = the top of the stack with a top plane); the layers
// reach the walls.
struct ShieldBox {
  double left = 0, right = 0, bottom = 0, top = 0;  // m
};

// A grounded round shield, the outer conductor of a coaxial line: the
// cross-section ends at the inside of a circle.
struct RoundShield {
  double x = 0, y = 0;  // centre, m
  double radius = 0;    // inner radius, m
  // For the losses: the wall's thickness, m, and its conductivity.
  double thickness = 35e-6;
  double conductivity = kCopperConductivity;
};

// A ground plane's metal, for the losses: the static solve takes the plane
// as the face of a perfect conductor. Infinitely wide unless `width` is
// positive (then centred under the signal conductors); an infinite plane
// adds no resistance at DC.
struct PlaneMetal {
  double thickness = 35e-6;                   // m
  double conductivity = kCopperConductivity;  // S/m
  double width = 0;                           // m; 0: infinitely wide
  // The face toward the lines' roughness; unset: LossOptions::roughness.
  std::optional<Roughness> roughness;
};

struct CrossSection {
  std::vector<Layer> layers;  // bottom to top
  bool bottomGround = true;
  bool topGround = false;
  std::vector<Conductor> conductors;
  std::vector<DielectricBlock> blocks;
  std::optional<Coating> coating;
  std::optional<PlaneCutout> bottomCutout, topCutout;
  std::optional<ShieldBox> box;
  std::optional<RoundShield> roundShield;
  // The medium around the stack: above it without a top plane, below it
  // without a bottom plane. Air unless set (a wire in a potting compound).
  double surroundingEr = 1, surroundingTand = 0;
  PlaneMetal bottomMetal, topMetal;  // the ground planes' metal, for the losses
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
// conductor width or a negative thickness, a trapezoid whose top width is
// not positive, a polygon with fewer than three corners, repeated corners,
// crossing sides or no area, a circle of zero radius, overlapping
// conductors, a conductor cutting through a ground plane or lying outside the
// stack where a ground plane closes it, a cut-out on a missing plane or
// reaching beyond the shield box, a box that cuts a conductor or the stack's
// planes, a length (or the whole cross-section) outside
// 1 pm to 1 km, and a conductor narrower, or a signal conductor nearer to
// another conductor or a ground plane, than 1e-8 of the cross-section's
// size, which the solver's mesh cannot resolve.
void Validate(const CrossSection& section);

}  // namespace fields
