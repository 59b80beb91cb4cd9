// The quasi-static field solver: adaptive finite elements on triangles.
//
// The mesher is CGAL's constrained Delaunay triangulation and Delaunay
// refinement (libcgal-dev 5.5), chosen over Gmsh (libgmsh-dev 4.8) by a
// measurement on the microstrip domain (a 0.35 mm x 35 um strip on a
// 0.2 mm substrate, the box 1000 sizes away, triangles growing from the
// strip's corners), one core:
//
//   size growth   CGAL                       Gmsh (Delaunay, size callback)
//   0.5           1568 triangles, 2.3 ms      810 triangles, 36 ms
//   0.3           3438 triangles, 4.8 ms     1771 triangles, 43 ms
//   0.2           6648 triangles, 9.2 ms     3455 triangles, 54 ms
//
// Gmsh makes fewer triangles for one size field but takes ten to twenty
// times as long for a mesh of comparable size, a cost above the whole
// solve's budget at the Fast and Normal accuracies; it also keeps its
// model in global state, which solves running in several threads at once
// (sweeps, Monte Carlo) would have to serialise. CGAL's triangulation is a
// plain object of each solve, and its refinement can continue on the same
// triangulation from level to level.
//
// Method:
// - The cross-section becomes a domain of outlines (fem/domain.h): the
//   conductors held at their potentials, the dielectric layers and blocks,
//   and a box 1000 structure sizes away standing in for the open plane,
//   held at 0 V where a ground plane reaches it and passing no flux
//   otherwise (so the charges of an open line sum to zero).
// - A shield box is the domain's boundary, held at 0 V; a round shield's
//   bounding square is, with the pieces outside its rim as ground
//   conductors; a cut-out in a plane extends the domain by its depth, the
//   plane's metal beside the gap and the cut-out's dielectric inside it.
// - A constrained Delaunay triangulation keeps every outline as triangle
//   edges, so each triangle lies in one material; the first mesh is graded
//   toward the conductors' corners from a fraction of the local feature
//   size and grows geometrically toward the box. Far from the signals the
//   layer interfaces are no triangle edges but cut the triangles, whose
//   matrices integrate each layer's part exactly (fem/elements.h), so that
//   a thin layer reaching the far box costs no band of small triangles.
// - A circle (a round wire or sleeve) is meshed as an inscribed regular
//   polygon of 64, 192 or 640 sides (Fast, Normal, Fine); its area is that
//   of a circle smaller by pi^2 / (3 n^2) of the radius, which times the
//   capacitance's sensitivity to a wire's radius (above 1 where the wire
//   comes within a radius or so of a plane or another conductor) is added
//   to the reported error (fem/polygon_error.h).
// - Quadratic Lagrange elements (P2) discretise div(er grad u) = 0
//   (P. P. Silvester and R. L. Ferrari, "Finite Elements for Electrical
//   Engineers", 3rd ed., 1996). The symmetric positive definite system is
//   factorised once per problem by a sparse LDL^T with every signal's
//   excitation as a right-hand side; a homogeneous dielectric needs only
//   one problem, the air one following by dividing by er.
// - The capacitance matrix is the stored energy C_ij = eps0 u_i^T K u_j,
//   an upper bound of the exact one for every excitation (the Dirichlet
//   principle) whose excess is the squared energy norm of the potential's
//   error. A residual a-posteriori estimator (M. Ainsworth and J. T. Oden,
//   "A Posteriori Error Estimation in Finite Element Analysis", 2000)
//   measures each triangle's share of that excess, Doerfler's bulk marking
//   (SIAM J. Numer. Anal. 33, 1996) picks the worst, and Delaunay
//   refinement splits them, which grades the mesh toward the edges and
//   corners where the field is singular.
// - Each level's error is bounded by the residual estimate, the summed
//   indicators over a factor calibrated on the exact references
//   (fem/convergence.h). The levels' energies fall monotonically, as N^-2
//   in the unknowns N once the singular edges are resolved, so the last two
//   levels extrapolate to the limit (Richardson's deferred approach in N),
//   whose error is the smaller of the residual bound plus the
//   extrapolation's step and the last level's own error were it converging
//   only as N^-1.5 (N^-1 from the first, geometrically graded mesh). The
//   loop stops when that is below the accuracy's target: at Fast the first
//   mesh, graded steeply into the corners, usually meets it alone.
// - Each level refines the triangles whose indicator exceeds a share of the
//   mean to the size that would bring it there (O. C. Zienkiewicz and
//   J. Z. Zhu, Int. J. Numer. Methods Eng. 24, 337-357, 1987), by
//   Delaunay refinement of the same triangulation.
// - The inductance follows from the capacitance in air, L = mu0 eps0 C0^-1,
//   and Z0 = 1 / (c sqrt(C C0)) (C. R. Paul, "Analysis of Multiconductor
//   Transmission Lines", 1994); each dielectric's loss tangent weights its
//   share of the energy, which gives G.
// - A solve may start from another's final mesh (fields/start_mesh.h): a
//   tolerance study's samples start from their nominal section's, its points
//   stretched piecewise linearly onto their own outlines' lines, and most
//   meet the target on that first mesh, with their own error estimate.
// - A mirror-symmetric section is solved on its half: the even part of the
//   excitations with no flux through the axis, the odd part with the axis
//   held at 0 V, both on one mesh.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "extraction.h"
#include "fem/adaptive_solve.h"
#include "fem/domain.h"
#include "fem/field_locator.h"
#include "fem/polygon_error.h"
#include "fem/start_mesh.h"
#include "fields/solver.h"
#include "fields/start_mesh.h"
#include "mirror.h"
#include "potential_picture.h"
#include "shapes.h"
#include "solve_control.h"

namespace fields {

struct StartMesh {
  detail::fem::StartPoints points;
};

namespace {

using detail::fem::AdaptiveResult;
using detail::fem::AdaptiveSettings;
using detail::fem::Excitations;
using detail::fem::ProblemResult;
using detail::fem::ProblemSet;

// The first mesh of every accuracy: graded steeply into the corners (a
// thirtieth of the local feature size there, growing by 0.8 of the
// distance), where the field is singular; Fast usually stops on it, and
// Normal and Fine refine it. A coarser first mesh for the finer accuracies
// costs more than it saves: its first refinements only redo this grading,
// each a level of its own (on the coplanar line, Normal took three levels
// from a mesh graded by 0.9 and 0.25, two from this one).
constexpr double kFirstGrowth = 0.8, kFirstCornerFraction = 0.03;

// Target of the reported error and marking of each accuracy: 0.3 %,
// 0.05 % and 0.002 %, the largest true errors each accuracy allows itself,
// since the reported error bounds the true one.
AdaptiveSettings SettingsOf(Accuracy accuracy) {
  switch (accuracy) {
    case Accuracy::Fast: return {kFirstGrowth, kFirstCornerFraction, 0.1, 3e-3, 12};
    case Accuracy::Fine: return {kFirstGrowth, kFirstCornerFraction, 0.2, 2e-5, 30};
    case Accuracy::Normal: break;
  }
  return {kFirstGrowth, kFirstCornerFraction, 0.1, 5e-4, 20};
}

Excitations EachOf(int signals) {
  Excitations x;
  x.columns = signals;
  for (int s = 0; s < signals; ++s) x.columnOfSignal.push_back(s);
  return x;
}

ProblemSet WholeProblems(int signals) {
  return {{EachOf(signals)}, [](const std::vector<ProblemResult>& r) {
            return detail::LevelMatrices{r[0].c, r[0].c0, r[0].loss};
          }};
}

ProblemSet MirroredProblems(const detail::Mirror& mirror) {
  ProblemSet set;
  set.problems.push_back(EachOf(mirror.halfSignals));
  if (mirror.oddSignals > 0) set.problems.push_back({mirror.oddColumn, mirror.oddSignals, true});
  set.combine = [&mirror](const std::vector<ProblemResult>& r) {
    const bool odd = r.size() > 1;
    const Eigen::MatrixXd none;
    return detail::LevelMatrices{
        detail::CombineMirrored(mirror, r[0].c, odd ? r[1].c : none),
        detail::CombineMirrored(mirror, r[0].c0, odd ? r[1].c0 : none),
        detail::CombineMirrored(mirror, r[0].loss, odd ? r[1].loss : none)};
  };
  return set;
}

// The excitations of the first signal (a pair: the odd mode, +1 V and -1 V),
// for the potential picture.
std::vector<double> PictureWeights(int signals) {
  std::vector<double> weights(signals, 0.0);
  weights[0] = 1;
  if (signals == 2) weights[1] = -1;
  return weights;
}

// The picture's potential on the mesh: the weighted sum of the signals'
// potentials; on a mirrored half its even and odd parts (a pair member is
// half its even excitation plus or minus half its odd one).
struct PictureField {
  Eigen::VectorXd even, odd;
};

PictureField WholePictureField(const AdaptiveResult& r, const std::vector<double>& w) {
  const Eigen::MatrixXd& u = r.problems[0].potentials;
  PictureField field{Eigen::VectorXd::Zero(u.rows()), {}};
  for (std::size_t s = 0; s < w.size(); ++s)
    field.even += w[s] * u.col(static_cast<Eigen::Index>(s));
  return field;
}

PictureField MirroredPictureField(const AdaptiveResult& r, const detail::Mirror& mirror,
                                  const std::vector<double>& w) {
  const Eigen::MatrixXd& even = r.problems[0].potentials;
  PictureField field{Eigen::VectorXd::Zero(even.rows()), Eigen::VectorXd::Zero(even.rows())};
  for (std::size_t f = 0; f < w.size(); ++f) {
    const detail::MirrorImage image = mirror.images[f];
    const double share = image.sign == 0 ? 1.0 : 0.5;
    field.even += w[f] * share * even.col(image.halfSignal);
    if (image.sign != 0)
      field.odd += w[f] * 0.5 * image.sign *
                   r.problems[1].potentials.col(mirror.oddColumn[image.halfSignal]);
  }
  return field;
}

// The potential of the conductor under a point outside the mesh (inside
// its metal).
double ConductorPotential(const CrossSection& section, const std::vector<double>& w, double x,
                          double y) {
  int signal = 0;
  for (const Conductor& c : section.conductors) {
    const bool signalConductor = c.role == ConductorRole::Signal;
    const detail::Bounds b = detail::BoundsOf(c);
    if (x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax)
      return signalConductor ? w[signal] : 0.0;
    signal += signalConductor;
  }
  return 0;
}

PotentialPicture SamplePicture(const CrossSection& section, const detail::fem::Domain& domain,
                               const AdaptiveResult& r, const PictureField& field,
                               std::optional<double> axis, const std::vector<double>& weights,
                               int columns, int rows) {
  const detail::Window w = detail::PictureWindow(section, domain.yMin, domain.yMax);
  const double xLow = axis ? *axis : w.x0;
  const double xHigh = axis ? std::max(w.x1, 2 * *axis - w.x0) : w.x1;
  const detail::fem::FieldLocator locator(r.space, xLow, xHigh, w.y0, w.y1, columns, rows);
  PotentialPicture picture{w.x0, w.x1, w.y0, w.y1, columns, rows, {}};
  picture.values.resize(static_cast<std::size_t>(columns) * rows);
  for (int row = 0; row < rows; ++row) {
    const double y = w.y0 + (row + 0.5) * (w.y1 - w.y0) / rows;
    for (int k = 0; k < columns; ++k) {
      const double x = w.x0 + (k + 0.5) * (w.x1 - w.x0) / columns;
      // Left of the axis: the mirror image, the odd part with its sign turned.
      const double side = axis && x < *axis ? -1 : 1;
      const detail::fem::Point p{axis ? *axis + std::abs(x - *axis) : x, y};
      std::optional<double> value = locator.Value(field.even, p);
      if (value && field.odd.size() > 0) *value += side * *locator.Value(field.odd, p);
      picture.values[static_cast<std::size_t>(row) * columns + k] =
          static_cast<float>(value ? *value : ConductorPotential(section, weights, x, y));
    }
  }
  return picture;
}

// The corners and triangles of the last mesh; a mirrored half with its image.
TriangleMesh MeshOf(const AdaptiveResult& r, std::optional<double> axis) {
  TriangleMesh mesh;
  const int copies = axis ? 2 : 1;
  const int n = static_cast<int>(r.mesh.points.size());
  for (int copy = 0; copy < copies; ++copy) {
    for (const detail::fem::Point& p : r.mesh.points)
      mesh.vertices.push_back({copy == 0 ? p.x : 2 * *axis - p.x, p.y});
    for (const auto& t : r.mesh.triangles)
      mesh.triangles.push_back({t[0] + copy * n, t[1] + copy * n, t[2] + copy * n});
  }
  return mesh;
}

void RequireFinite(const Solution& s) {
  const double values[] = {s.z0,        s.eeff,      s.cPerMetre, s.c0PerMetre,
                           s.lPerMetre, s.gPerMetre, s.error};
  for (double v : values)
    if (!std::isfinite(v) || v < 0)
      throw SolverFailure("The field solver produced no finite result");
  if (s.modes && !(std::isfinite(s.modes->zodd) && std::isfinite(s.modes->zeven) &&
                   s.modes->zodd > 0 && s.modes->zeven > 0))
    throw SolverFailure("The field solver produced no finite result");
}

// The mirror solve halves rectangles only, between whole planes or none
// (a shield box or a cut-out plane is solved whole).
bool AllRectangles(const CrossSection& section) {
  if (section.box || section.bottomCutout || section.topCutout) return false;
  for (const Conductor& c : section.conductors)
    if (c.shape != ConductorShape::Rectangle) return false;
  for (const DielectricBlock& b : section.blocks)
    if (!b.outline.empty() || b.radius > 0) return false;
  return true;
}

// The sides of the polygon that stands for a circle at each accuracy
// (fem/polygon_error.h gives the error it leaves).
int CircleSides(Accuracy accuracy) {
  switch (accuracy) {
    case Accuracy::Fast: return 64;
    case Accuracy::Fine: return 640;
    case Accuracy::Normal: break;
  }
  return 192;
}

std::vector<detail::fem::Point> StartPointsFor(const StartMesh* start,
                                               const detail::fem::Domain& domain) {
  if (!start) return {};
  return detail::fem::StretchedPoints(start->points, domain)
      .value_or(std::vector<detail::fem::Point>{});
}

// The solve, from a start mesh or afresh; keeps its own final mesh in
// `kept` when given.
Solution SolveWith(const CrossSection& given, const SolveOptions& options, const StartMesh* start,
                   std::shared_ptr<const StartMesh>* kept) {
  const auto started = std::chrono::steady_clock::now();
  Validate(given);
  const CrossSection section = detail::WithCoatingExpanded(given);
  if (!std::isfinite(options.frequency) || options.frequency < 0)
    throw GeometryError("Frequency must be a finite number and not negative");
  const detail::SolveControl control(options);
  control.Report(0);

  const std::optional<detail::Mirror> mirror =
      AllRectangles(section) ? detail::FindMirror(section) : std::nullopt;
  const std::optional<double> axis = mirror ? std::optional(mirror->axis) : std::nullopt;
  const int circleSides = CircleSides(options.accuracy);
  const detail::fem::Domain domain = mirror
                                         ? detail::fem::MakeDomain(mirror->half, circleSides, axis)
                                         : detail::fem::MakeDomain(section, circleSides);
  const ProblemSet problems = mirror ? MirroredProblems(*mirror) : WholeProblems(domain.signals);
  const AdaptiveResult result =
      detail::fem::SolveAdaptively(domain, problems, SettingsOf(options.accuracy),
                                   options.memoryBudget, control, StartPointsFor(start, domain));

  Solution solution;
  detail::FillLineParameters(result.limit.matrices, options.frequency, solution);
  solution.error = result.limit.error + detail::fem::PolygonError(domain);
  solution.cells = result.unknowns;
  RequireFinite(solution);
  if (options.pictureColumns > 0 && options.pictureRows > 0) {
    const int signals = static_cast<int>(solution.c.size);
    const std::vector<double> w = PictureWeights(signals);
    const PictureField field =
        mirror ? MirroredPictureField(result, *mirror, w) : WholePictureField(result, w);
    solution.picture = SamplePicture(section, domain, result, field, axis, w,
                                     options.pictureColumns, options.pictureRows);
  }
  if (options.keepMesh) solution.mesh = MeshOf(result, axis);
  if (kept)
    *kept = std::make_shared<const StartMesh>(
        StartMesh{detail::fem::KeepStartPoints(domain, result.mesh)});
  control.Report(1);
  solution.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return solution;
}

}  // namespace

Solution Solve(const CrossSection& section, const SolveOptions& options) {
  return SolveWith(section, options, nullptr, nullptr);
}

std::shared_ptr<const StartMesh> StartMeshOf(const CrossSection& section,
                                             const SolveOptions& options) {
  std::shared_ptr<const StartMesh> kept;
  SolveWith(section, options, nullptr, &kept);
  return kept;
}

Solution SolveFrom(const CrossSection& section, const SolveOptions& options,
                   const StartMesh* start) {
  return SolveWith(section, options, start, nullptr);
}

}  // namespace fields
