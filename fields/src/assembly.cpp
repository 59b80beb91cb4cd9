#include "assembly.h"

// Finite volumes on the rectilinear grid: the flux between two neighbouring
// nodes crosses the half-cells on either side of the edge that joins them,
// each with its own permittivity, so the coefficient of the edge is
// sum(er * half-width) / length. Interfaces on grid lines are thereby exact,
// and the matrix equals the stiffness matrix of the discrete energy
// sum over edges of coefficient * (potential difference)^2.
namespace fields::detail {
namespace {

class Assembler {
 public:
  Assembler(const Grid& grid, bool air, const Excitations& excitations)
      : grid_(grid), air_(air), excitations_(excitations) {}

  LinearSystem Run() {
    const std::size_t nx = grid_.x.size(), ny = grid_.y.size();
    system_.unknown.assign(nx * ny, -1);
    int count = 0;
    for (std::size_t n = 0; n < grid_.label.size(); ++n) {
      const bool onWall = excitations_.wallHeld && n % nx == 0;
      if (grid_.label[n] == kFreeNode && !onWall) system_.unknown[n] = count++;
    }
    system_.rhs = Eigen::MatrixXd::Zero(count, excitations_.columns);
    triplets_.reserve(static_cast<std::size_t>(count) * 3);

    for (std::size_t j = 0; j < ny; ++j)
      for (std::size_t i = 0; i + 1 < nx; ++i)
        AddEdge(grid_.Node(i, j), grid_.Node(i + 1, j), HorizontalCoefficient(i, j));
    for (std::size_t j = 0; j + 1 < ny; ++j)
      for (std::size_t i = 0; i < nx; ++i)
        AddEdge(grid_.Node(i, j), grid_.Node(i, j + 1), VerticalCoefficient(i, j));

    system_.matrix.resize(count, count);
    system_.matrix.setFromTriplets(triplets_.begin(), triplets_.end());
    return std::move(system_);
  }

 private:
  double Er(std::size_t i, std::size_t j) const { return air_ ? 1.0 : grid_.er[grid_.Cell(i, j)]; }

  // The edge from node (i, j) to (i + 1, j), between the cells below and above.
  double HorizontalCoefficient(std::size_t i, std::size_t j) const {
    double sum = 0;
    if (j > 0) sum += Er(i, j - 1) * (grid_.y[j] - grid_.y[j - 1]);
    if (j + 1 < grid_.y.size()) sum += Er(i, j) * (grid_.y[j + 1] - grid_.y[j]);
    return 0.5 * sum / (grid_.x[i + 1] - grid_.x[i]);
  }

  // The edge from node (i, j) to (i, j + 1), between the cells left and right.
  double VerticalCoefficient(std::size_t i, std::size_t j) const {
    double sum = 0;
    if (i > 0) sum += Er(i - 1, j) * (grid_.x[i] - grid_.x[i - 1]);
    if (i + 1 < grid_.x.size()) sum += Er(i, j) * (grid_.x[i + 1] - grid_.x[i]);
    return 0.5 * sum / (grid_.y[j + 1] - grid_.y[j]);
  }

  void AddEdge(std::size_t p, std::size_t q, double w) {
    const int up = system_.unknown[p], uq = system_.unknown[q];
    if (up >= 0) triplets_.emplace_back(up, up, w);
    if (uq >= 0) triplets_.emplace_back(uq, uq, w);
    if (up >= 0 && uq >= 0) {
      triplets_.emplace_back(std::max(up, uq), std::min(up, uq), -w);
    } else if (up >= 0 && Column(q) >= 0) {
      system_.rhs(up, Column(q)) += w;
    } else if (uq >= 0 && Column(p) >= 0) {
      system_.rhs(uq, Column(p)) += w;
    }
  }

  // The right-hand side a held node drives, or -1 when it is at 0 V.
  int Column(std::size_t node) const {
    const int label = grid_.label[node];
    return label >= 0 ? excitations_.columnOfLabel[label] : -1;
  }

  const Grid& grid_;
  const bool air_;
  const Excitations& excitations_;
  LinearSystem system_;
  std::vector<Eigen::Triplet<double>> triplets_;
};

}  // namespace

Excitations EachSignal(const Grid& grid) {
  Excitations excitations;
  excitations.columns = grid.signals;
  for (int s = 0; s < grid.signals; ++s) excitations.columnOfLabel.push_back(s);
  return excitations;
}

LinearSystem Assemble(const Grid& grid, bool air, const Excitations& excitations) {
  return Assembler(grid, air, excitations).Run();
}

Eigen::MatrixXd NodePotentials(const Grid& grid, const Excitations& excitations,
                               const LinearSystem& system, const Eigen::MatrixXd& solution) {
  Eigen::MatrixXd u(static_cast<Eigen::Index>(grid.label.size()), excitations.columns);
  for (std::size_t n = 0; n < grid.label.size(); ++n) {
    const int row = system.unknown[n];
    const int label = grid.label[n];
    const int held = label >= 0 ? excitations.columnOfLabel[label] : -1;
    for (int s = 0; s < excitations.columns; ++s)
      u(n, s) = row >= 0 ? solution(row, s) : (held == s ? 1.0 : 0.0);
  }
  return u;
}

}  // namespace fields::detail
