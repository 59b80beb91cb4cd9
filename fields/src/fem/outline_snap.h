#pragma once

#include <vector>

#include "domain.h"

// The outlines of a domain as its mesh holds them. Positions computed from
// the dimensions differ by their rounding (0.3 mm + 0.1 mm is not 0.4 mm in
// binary), and constraints a rounding apart would make the refinement split
// them without end, so coordinates closer than the domain's tolerance are
// made one (the first in order) before the outlines are inserted. The nodes
// the mesh puts on an outline then lie on the snapped outline to within the
// rounding of their coordinates, which is how they are told from the nodes
// beside it.
namespace fields::detail::fem {

struct Segment {
  Point a, b;
};

// Every outline of the domain as segments: the box, the layer interfaces as
// far as the near region reaches, the dielectrics', the conductors' and
// their bores'.
std::vector<Segment> DomainSegments(const Domain& domain);

class OutlineSnap {
 public:
  explicit OutlineSnap(const Domain& domain);

  double X(double x) const { return x_(x); }
  double Y(double y) const { return y_(y); }
  Point operator()(Point p) const { return {x_(p.x), y_(p.y)}; }

 private:
  class Axis {
   public:
    Axis() = default;
    Axis(std::vector<double> values, double tolerance);
    double operator()(double v) const;

   private:
    std::vector<double> canonical_;
    double tolerance_ = 0;
  };
  Axis x_, y_;
};

}  // namespace fields::detail::fem
