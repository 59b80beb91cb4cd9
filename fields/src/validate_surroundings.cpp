/*
 * Refuses a cross-section whose coating, plane cut-outs, shield box, round shield or surrounding
 * medium is invalid or does not fit the rest. CheckSurroundings runs the checks in a fixed order;
 * an optional feature that is absent passes at once. The section is only read, and the first
 * problem found leaves by the GeometryError that Refuse throws, so each later line can count on
 * the conditions tested before it.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "resolution.h"
#include "shapes.h"
#include "validation_support.h"

// Checks of what surrounds the conductors: a conformal coating, the cut-outs
// in the ground planes and a shield box.
namespace fields::detail {
namespace {

// The finite test has to come first: NaN is neither below nor equal to 0 and would slip through
// the sign test. An allowed zero means "absent" and skips the range test, which is meant for real
// lengths.
void RequireLength(double value, const std::string& item, const char* quantity, bool zeroAllowed) {
  RequireFinite(value, item, quantity);
  if (value < 0 || (value == 0 && !zeroAllowed))
    Refuse(item + ": " + quantity +
           (zeroAllowed ? " must not be negative" : " must be greater than 0"));
  if (value > 0) RequireLengthInRange(value, item + ": " + quantity);
}

void CheckCoating(const CrossSection& section) {
  if (!section.coating) return;
  const Coating& c = *section.coating;
  const std::string item = "The coating";
  RequireLength(c.overSubstrate, item, "thickness over the substrate", true);
  RequireLength(c.overTrace, item, "thickness over the trace", true);
  RequireLength(c.onSides, item, "thickness on the trace's sides", true);
  // Each thickness may be 0 alone, so 0, 20 um, 0 passes; only three zeros together leave nothing
  // to model.
  if (c.overSubstrate == 0 && c.overTrace == 0 && c.onSides == 0)
    Refuse(item + " has no thickness");
  CheckMaterial(c.er, c.tand, item);
  if (section.topGround)
    Refuse(item + " needs the top of the stack open: it cannot lie under a top ground plane");
}

// The plane flag tells whether the ground plane being cut exists, and name ("bottom" or "top")
// serves for both the cut-out and its plane in the messages.
void CheckCutout(const std::optional<PlaneCutout>& cutout, bool plane, const char* name,
                 const CrossSection& section) {
  if (!cutout) return;
  const std::string item = std::string("The ") + name + " cut-out";
  if (!plane) Refuse(item + " needs a " + name + " ground plane");
  RequireFinite(cutout->centre, item, "centre");
  RequireLength(cutout->width, item, "width", false);
  RequireLength(cutout->depth, item, "depth", false);
  CheckMaterial(cutout->er, cutout->tand, item);
  // The edges are centre -/+ width / 2: a centre of 0 and a width of 20 mm give -10 and 10 mm,
  // refused in a box from -5 to 5 mm. Ending exactly on a wall is refused too. The box is not yet
  // checked here, but a NaN wall makes the comparison false and CheckBox then refuses it.
  if (section.box && (cutout->centre - cutout->width / 2 <= section.box->left ||
                      cutout->centre + cutout->width / 2 >= section.box->right))
    Refuse(item + " is wider than the shield box: it must end inside the side walls");
}

// The walls run along the axes, so comparing bounds is enough for a conductor of any shape.
void CheckBoxAgainstConductors(const ShieldBox& box, const CrossSection& section) {
  for (std::size_t i = 0; i < section.conductors.size(); ++i) {
    const Conductor& c = section.conductors[i];
    const Bounds b = BoundsOf(c);
    const std::string item = Item("conductor", i);
    if (b.xMin < box.left || b.xMax > box.right || b.yMin < box.bottom || b.yMax > box.top)
      Refuse("The shield box cuts " + item);
    // Past the cut test the conductor is inside, so equality with a wall means contact. A ground
    // may touch the box; a signal would be shorted to it.
    const bool touches =
        b.xMin == box.left || b.xMax == box.right || b.yMin == box.bottom || b.yMax == box.top;
    if (touches && c.role == ConductorRole::Signal)
      Refuse(std::string("The shield box touches ") + item + ", a signal");
  }
}

void CheckBox(const CrossSection& section, double stackTop) {
  if (!section.box) return;
  const ShieldBox& box = *section.box;
  const std::string item = "The shield box";
  RequireFinite(box.left, item, "left");
  RequireFinite(box.right, item, "right");
  RequireFinite(box.bottom, item, "bottom");
  RequireFinite(box.top, item, "top");
  if (box.right <= box.left) Refuse(item + ": right must lie to the right of left");
  if (box.top <= box.bottom) Refuse(item + ": top must lie above bottom");
  RequireLengthInRange(box.right - box.left, item + ": width");
  RequireLengthInRange(box.top - box.bottom, item + ": height");
  // With a bottom plane the floor must coincide with it at exactly 0; without one it may lie
  // lower, but may not cut into the stack.
  if (section.bottomGround ? box.bottom != 0 : box.bottom > 0)
    Refuse(item +
           ": bottom must be 0 on a bottom ground plane, and not above the stack's bottom "
           "without one");
  // The comparison is exact, with no tolerance: under a top plane box.top must be the same double
  // as stackTop.
  if (section.topGround ? box.top != stackTop : box.top < stackTop)
    Refuse(item + ": top must lie on the top ground plane, or not below the top of the stack");
  CheckBoxAgainstConductors(box, section);
  // Blocks may touch the walls, as dielectric there shorts nothing.
  for (std::size_t i = 0; i < section.blocks.size(); ++i) {
    const Bounds b = BoundsOf(section.blocks[i]);
    if (b.xMin < box.left || b.xMax > box.right || b.yMin < box.bottom || b.yMax > box.top)
      Refuse("The shield box cuts " + Item("dielectric block", i));
  }
}

// Whether a conductor lies inside the circle (touching it counts as inside).
bool InsideCircle(const Conductor& c, const RoundShield& shield) {
  // A circle lies inside another when the distance of the centres plus its own radius does not
  // exceed the outer radius; corners use a margin of 0.
  const auto within = [&shield](double x, double y, double margin) {
    return std::hypot(x - shield.x, y - shield.y) + margin <= shield.radius;
  };
  if (c.shape == ConductorShape::Circle) return within(c.x, c.y, c.radius);
  // A disc is convex, so corners that are all inside keep the straight sides between them inside
  // as well.
  for (const Point& p : CornersOf(c))
    if (!within(p.x, p.y, 0)) return false;
  return true;
}

void CheckRoundShield(const CrossSection& section) {
  if (!section.roundShield) return;
  const RoundShield& shield = *section.roundShield;
  const std::string item = "The round shield";
  RequireFinite(shield.x, item, "x");
  RequireFinite(shield.y, item, "y");
  RequireFinite(shield.radius, item, "radius");
  if (shield.radius <= 0) Refuse(item + ": radius must be greater than 0");
  RequireLengthInRange(shield.radius, item + ": radius");
  if (section.bottomGround || section.topGround || section.box)
    Refuse(item + " encloses the whole cross-section: it takes no ground plane or shield box");
  for (std::size_t i = 0; i < section.conductors.size(); ++i) {
    const Conductor& c = section.conductors[i];
    if (!InsideCircle(c, shield)) Refuse("The round shield cuts " + Item("conductor", i));
    const Bounds b = BoundsOf(c);
    const double reach = c.shape == ConductorShape::Circle
                             ? std::hypot(c.x - shield.x, c.y - shield.y) + c.radius
                             : std::max({std::hypot(b.xMin - shield.x, b.yMin - shield.y),
                                         std::hypot(b.xMax - shield.x, b.yMax - shield.y)});
    if (reach >= shield.radius && c.role == ConductorRole::Signal)
      Refuse("The round shield touches " + Item("conductor", i) + ", a signal");
  }
}

}  // namespace

// stackTop is the height of the stack's upper face, measured like the conductors' y, and is needed
// by the box check alone.
void CheckSurroundings(const CrossSection& section, double stackTop) {
  CheckCoating(section);
  CheckCutout(section.bottomCutout, section.bottomGround, "bottom", section);
  CheckCutout(section.topCutout, section.topGround, "top", section);
  CheckBox(section, stackTop);
  CheckRoundShield(section);
  CheckMaterial(section.surroundingEr, section.surroundingTand, "The surrounding medium");
}

}  // namespace fields::detail
