#include "mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "fields/solver.h"
#include "resolution.h"

namespace fields::detail {
namespace {

// The outer box lies this many structure sizes beyond the structure on every
// open side. The far field of a line is that of a dipole (a line over a
// plane with its image, or an open line whose charges sum to zero; see
// SetLabels), so the box changes the capacitance by about
// (size / distance)^2, 1e-5 here; with geometric growth the extra distance
// costs some fifteen cells.
constexpr double kFarBoxFactor = 300;
// A single axis with more cells than this cannot be solved in any budget.
constexpr double kMaxCellsPerAxis = 1e6;
// Integration steps per cell when the cell-size function is integrated.
constexpr double kStepsPerCell = 4;

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// A position where the mesh needs a grid line, and the cell size it asks for
// there (0 until the local feature size is known).
struct KeyLine {
  double position;
  double cellSize = 0;
};

struct Axis {
  std::vector<KeyLine> keys;
  double low, high;  // the ends of the domain
  bool lowIsFar, highIsFar;
};

double StackTop(const CrossSection& section) {
  double top = 0;
  for (const Layer& layer : section.layers) top += layer.thickness;
  return top;
}

// Sorts the key lines and merges those closer than the tolerance; a merged
// line asks for the smaller cell.
std::vector<KeyLine> MergeKeys(std::vector<KeyLine> keys, double tolerance) {
  std::sort(keys.begin(), keys.end(),
            [](const KeyLine& a, const KeyLine& b) { return a.position < b.position; });
  std::vector<KeyLine> merged;
  for (const KeyLine& key : keys) {
    if (merged.empty() || key.position - merged.back().position > tolerance) {
      merged.push_back(key);
      continue;
    }
    KeyLine& line = merged.back();
    if (key.cellSize > 0)
      line.cellSize = line.cellSize > 0 ? std::min(line.cellSize, key.cellSize) : key.cellSize;
  }
  return merged;
}

// Each key line asks for one cell of the fewest across the feature to its
// nearest neighbour, or less: a conductor face already asks for the small
// cell of its edges.
void SetCellSizes(std::vector<KeyLine>& keys, const MeshDensity& density) {
  for (std::size_t k = 0; k < keys.size(); ++k) {
    double feature = kUnbounded;
    if (k > 0) feature = std::min(feature, keys[k].position - keys[k - 1].position);
    if (k + 1 < keys.size()) feature = std::min(feature, keys[k + 1].position - keys[k].position);
    const double size = feature / density.minCellsPerFeature;
    keys[k].cellSize = keys[k].cellSize > 0 ? std::min(keys[k].cellSize, size) : size;
  }
}

// The distance from a point to a conductor's rectangle.
double Distance(double x, double y, const Conductor& c) {
  const double dx = std::max({0.0, c.x - x, x - c.x - c.width});
  const double dy = std::max({0.0, c.y - y, y - c.y - c.thickness});
  return std::hypot(dx, dy);
}

// The size of the field's detail at a conductor's edge point: the smallest
// of the conductor's width and the point's distances to other conductors
// and to the ground planes. The edge singularity is two-dimensional, so this
// scale sets the first cells in both directions. A thick conductor's corners
// are milder singularities than a thin strip's edge; its thickness needs
// cells across it but does not set the grading. The edge of a ground far
// from every signal sees a weak field, so its distance to the nearest
// signal sets its scale when that is larger.
double EdgeScale(const CrossSection& section, std::size_t index, double x, double y,
                 double stackTop, std::optional<double> wall) {
  double scale = section.conductors[index].width;
  double nearestSignal = kUnbounded;
  for (std::size_t k = 0; k < section.conductors.size(); ++k) {
    const Conductor& other = section.conductors[k];
    const double d = k == index ? 0 : Distance(x, y, other);
    if (d > 0) scale = std::min(scale, d);
    if (k != index && other.role == ConductorRole::Signal)
      nearestSignal = std::min(nearestSignal, d);
  }
  if (section.bottomGround && y > 0) scale = std::min(scale, y);
  if (section.topGround && stackTop > y) scale = std::min(scale, stackTop - y);
  if (wall && x > *wall) scale = std::min(scale, x - *wall);
  if (section.conductors[index].role == ConductorRole::Ground)
    scale = std::max(scale, nearestSignal);
  return scale;
}

// The wanted cell size at a position: growing geometrically away from every
// key line (a size that grows linearly with the distance), and at most the
// cap.
struct SizeFunction {
  const std::vector<KeyLine>& keys;
  double growth;
  double cap;

  double operator()(double position) const {
    double size = cap;
    for (const KeyLine& key : keys)
      size = std::min(size, key.cellSize + (growth - 1) * std::abs(position - key.position));
    return size;
  }
};

// The interior grid lines of [a, b]: the cell-size function is integrated
// (cells per length), and lines are placed at equal steps of the integral.
std::vector<double> FillInterval(double a, double b, const SizeFunction& sizeAt, int minCells,
                                 const SolveControl& control) {
  std::vector<double> positions{a}, integral{0};
  double x = a, total = 0;
  while (x < b) {
    const double step = std::min(sizeAt(x) / kStepsPerCell, b - x);
    if (x + step == x)
      throw GeometryError(
          "The cross-section's features are too small for their distance from x = 0 and "
          "y = 0; place it nearer the origin");
    total += step / sizeAt(x + step / 2);
    x = (b - x <= step) ? b : x + step;
    positions.push_back(x);
    integral.push_back(total);
    if (total > kMaxCellsPerAxis)
      throw MeshTooLarge("The mesh of this cross-section is too large; choose a coarser accuracy");
    if (positions.size() % 4096 == 0) control.Poll();
  }
  const int cells = std::max(minCells, static_cast<int>(std::ceil(total - 1e-9)));
  std::vector<double> lines;
  std::size_t k = 1;
  for (int i = 1; i < cells; ++i) {
    const double target = total * i / cells;
    while (integral[k] < target) ++k;
    const double t = (target - integral[k - 1]) / (integral[k] - integral[k - 1]);
    lines.push_back(positions[k - 1] + t * (positions[k] - positions[k - 1]));
  }
  return lines;
}

std::vector<double> MakeAxisLines(Axis axis, const MeshDensity& density, double structureSize,
                                  const SolveControl& control) {
  const double tolerance = kMergeFraction * structureSize;
  std::vector<KeyLine> keys = MergeKeys(axis.keys, tolerance);
  SetCellSizes(keys, density);
  // The domain ends: a ground plane is a key line already; a far end asks
  // for nothing, so the cells grow freely toward it.
  std::vector<double> ends;
  std::vector<bool> far;
  if (axis.lowIsFar) {
    ends.push_back(axis.low);
    far.push_back(true);
  }
  for (const KeyLine& key : keys) {
    ends.push_back(key.position);
    far.push_back(false);
  }
  if (axis.highIsFar) {
    ends.push_back(axis.high);
    far.push_back(true);
  }
  std::vector<double> lines{ends.front()};
  for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
    const double a = ends[k], b = ends[k + 1];
    const bool open = far[k] || far[k + 1];
    const double cap = open ? kUnbounded : (b - a) / density.minCellsPerFeature;
    const SizeFunction sizeAt{keys, density.growth, cap};
    const std::vector<double> interior =
        FillInterval(a, b, sizeAt, open ? 1 : density.minCellsPerFeature, control);
    lines.insert(lines.end(), interior.begin(), interior.end());
    lines.push_back(b);
  }
  return lines;
}

std::size_t NearestLine(const std::vector<double>& lines, double position) {
  const auto it = std::lower_bound(lines.begin(), lines.end(), position);
  if (it == lines.begin()) return 0;
  if (it == lines.end()) return lines.size() - 1;
  const std::size_t i = static_cast<std::size_t>(it - lines.begin());
  return (position - lines[i - 1] <= lines[i] - position) ? i - 1 : i;
}

}  // namespace

GridLines MakeGridLines(const CrossSection& section, const MeshDensity& density,
                        const SolveControl& control, std::optional<double> wall) {
  const double stackTop = StackTop(section);
  Axis x{{}, 0, 0, !wall, true};
  Axis y{{}, 0, stackTop, !section.bottomGround, !section.topGround};
  for (std::size_t k = 0; k < section.conductors.size(); ++k) {
    const Conductor& c = section.conductors[k];
    const double left = c.x, right = c.x + c.width, bottom = c.y, top = c.y + c.thickness;
    auto cell = [&](double px, double py) {
      return density.edgeCellFraction * EdgeScale(section, k, px, py, stackTop, wall);
    };
    const double bottomLeft = cell(left, bottom), bottomRight = cell(right, bottom);
    const double topLeft = cell(left, top), topRight = cell(right, top);
    // A conductor cut by the mirror wall has no edge there.
    if (!wall || left > *wall) x.keys.push_back({left, std::min(bottomLeft, topLeft)});
    x.keys.push_back({right, std::min(bottomRight, topRight)});
    y.keys.push_back({bottom, std::min(bottomLeft, bottomRight)});
    y.keys.push_back({top, std::min(topLeft, topRight)});
  }
  for (const DielectricBlock& b : section.blocks) {
    x.keys.push_back({b.x});
    x.keys.push_back({b.x + b.width});
    y.keys.push_back({b.y});
    y.keys.push_back({b.y + b.height});
  }
  double interface = 0;
  y.keys.push_back({0});
  for (const Layer& layer : section.layers) {
    interface += layer.thickness;
    y.keys.push_back({interface});
  }
  // The half of a mirrored structure counts at the size of the whole.
  const Extent extent = ExtentOf(section);
  const double width = wall ? 2 * (extent.xMax - *wall) : extent.xMax - extent.xMin;
  const double size = std::max(width, extent.yMax - extent.yMin);
  const double far = kFarBoxFactor * size;
  x.low = wall ? *wall : extent.xMin - far;
  if (wall) x.keys.push_back({*wall});
  x.high = extent.xMax + far;
  if (y.lowIsFar) y.low = extent.yMin - far;
  if (y.highIsFar) y.high = extent.yMax + far;

  return {MakeAxisLines(x, density, size, control), MakeAxisLines(y, density, size, control)};
}

GridLines Halve(const GridLines& lines) {
  auto halve = [](const std::vector<double>& v) {
    std::vector<double> out;
    out.reserve(2 * v.size());
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
      out.push_back(v[i]);
      out.push_back(0.5 * (v[i] + v[i + 1]));
    }
    out.push_back(v.back());
    return out;
  };
  return {halve(lines.x), halve(lines.y)};
}

std::size_t FreeNodeEstimate(const GridLines& lines) {
  return (lines.x.size() - 2) * (lines.y.size() - 2);
}

namespace {

// The material of each cell, from its centre: layers, then blocks in order,
// air elsewhere.
void SetMaterials(const CrossSection& section, Grid& grid) {
  grid.er.assign(grid.CellColumns() * grid.CellRows(), 1.0);
  grid.tand.assign(grid.er.size(), 0.0);
  for (std::size_t j = 0; j < grid.CellRows(); ++j) {
    const double yc = 0.5 * (grid.y[j] + grid.y[j + 1]);
    double er = 1, tand = 0, bottom = 0;
    for (const Layer& layer : section.layers) {
      if (yc > bottom && yc < bottom + layer.thickness) {
        er = layer.er;
        tand = layer.tand;
      }
      bottom += layer.thickness;
    }
    for (std::size_t i = 0; i < grid.CellColumns(); ++i) {
      const double xc = 0.5 * (grid.x[i] + grid.x[i + 1]);
      double cellEr = er, cellTand = tand;
      for (const DielectricBlock& b : section.blocks) {
        if (xc > b.x && xc < b.x + b.width && yc > b.y && yc < b.y + b.height) {
          cellEr = b.er;
          cellTand = b.tand;
        }
      }
      grid.er[grid.Cell(i, j)] = cellEr;
      grid.tand[grid.Cell(i, j)] = cellTand;
    }
  }
}

// The ground planes hold ground; each conductor holds its nodes (a
// zero-thickness strip, one row of them).
//
// The outer box stands in for infinity. With a ground plane, which reaches
// the box, it is held at 0 V like the plane: the far field of the line and
// its image is a dipole's. Without a plane its nodes are left free, which
// makes the box a wall of zero normal flux: the charges of the conductors
// then sum to zero, as they must for a line in the open plane, and the far
// field is again a dipole's. A grounded box there would collect the return
// charge of the signals itself and converge only as 1 / ln(box size). The
// ground conductors that validation requires keep the system regular.
void SetLabels(const CrossSection& section, Grid& grid, bool mirrorWall) {
  const std::size_t nx = grid.x.size(), ny = grid.y.size();
  grid.label.assign(nx * ny, kFreeNode);
  if (section.bottomGround || section.topGround) {
    for (std::size_t i = 0; i < nx; ++i) {
      grid.label[grid.Node(i, 0)] = kGroundNode;
      grid.label[grid.Node(i, ny - 1)] = kGroundNode;
    }
    for (std::size_t j = 1; j + 1 < ny; ++j) {
      if (!mirrorWall) grid.label[grid.Node(0, j)] = kGroundNode;
      grid.label[grid.Node(nx - 1, j)] = kGroundNode;
    }
  }
  grid.signals = 0;
  for (const Conductor& c : section.conductors) {
    const int label = c.role == ConductorRole::Signal ? grid.signals++ : kGroundNode;
    const std::size_t i0 = NearestLine(grid.x, c.x), i1 = NearestLine(grid.x, c.x + c.width);
    const std::size_t j0 = NearestLine(grid.y, c.y), j1 = NearestLine(grid.y, c.y + c.thickness);
    for (std::size_t j = j0; j <= j1; ++j)
      for (std::size_t i = i0; i <= i1; ++i) grid.label[grid.Node(i, j)] = label;
  }
}

}  // namespace

Grid MakeGrid(const CrossSection& section, GridLines lines, bool mirrorWall) {
  Grid grid;
  grid.x = std::move(lines.x);
  grid.y = std::move(lines.y);
  SetMaterials(section, grid);
  SetLabels(section, grid, mirrorWall);
  return grid;
}

}  // namespace fields::detail
