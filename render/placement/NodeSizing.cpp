// render/placement/NodeSizing.cpp: bodies of NodeSizing.h.
//
// The grid: the centres' bounding box cut into square cells of side sqrt(area / n), so about one
// centre per cell (a box of no area, centres on one line, is cut along its length). A centre's
// nearest neighbour is searched ring by ring of cells around its own; once a neighbour at
// distance d is known, rings farther than d cannot hold a nearer one. For spread-out centres
// that is a few rings each, linear time in all; centres crowded into a few cells cost more,
// and duplicates, which would crowd a cell without bound, are merged first.
#include "render/placement/NodeSizing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace orl::render {

namespace {

// The distance between two centres, in plain sqrt: layout coordinates of nodes near each other
// do not overflow, and hypot costs several times as much.
double distance(PicturePoint a, PicturePoint b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

std::vector<PicturePoint> distinctFinite(const std::vector<PicturePoint>& centres) {
  std::vector<PicturePoint> points;
  points.reserve(centres.size());
  for (const PicturePoint& p : centres)
    if (std::isfinite(p.x) && std::isfinite(p.y)) points.push_back(p);
  std::sort(points.begin(), points.end(),
            [](PicturePoint a, PicturePoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end(),
                           [](PicturePoint a, PicturePoint b) { return a.x == b.x && a.y == b.y; }),
               points.end());
  return points;
}

class CentreGrid {
 public:
  explicit CentreGrid(const std::vector<PicturePoint>& points) : points(points) {
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const PicturePoint& p : points) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const double n = static_cast<double>(points.size());
    const double area = (maxX - minX) * (maxY - minY);
    // At most n + 1 cells along either side, so a thin box does not make a huge grid.
    const double longest = std::max(maxX - minX, maxY - minY);
    side = std::max(area > 0 ? std::sqrt(area / n) : 0.0, longest / n);
    originX = minX;
    originY = minY;
    columns = cellIndex(maxX - minX) + 1;
    rows = cellIndex(maxY - minY) + 1;
    // Counting sort of the points by cell: cell k's points are order[starts[k], starts[k + 1]).
    starts.assign(static_cast<size_t>(columns) * rows + 1, 0);
    for (const PicturePoint& p : points) ++starts[cellOf(p) + 1];
    for (size_t k = 1; k < starts.size(); ++k) starts[k] += starts[k - 1];
    order.resize(points.size());
    std::vector<uint32_t> next(starts.begin(), starts.end() - 1);
    for (uint32_t i = 0; i < points.size(); ++i) order[next[cellOf(points[i])]++] = i;
  }

  double nearest(uint32_t i) const {
    const PicturePoint p = points[i];
    const int64_t cx = cellIndex(p.x - originX);
    const int64_t cy = cellIndex(p.y - originY);
    double best = INFINITY;
    for (int64_t ring = 0;; ++ring) {
      if (ring > std::max(columns, rows)) break;
      if (best <= (ring - 1) * side) break;  // ring's cells lie farther than best
      for (int64_t y = cy - ring; y <= cy + ring; ++y) {
        // The ring's top and bottom rows whole, its other rows at their two ends only.
        const bool edgeRow = y == cy - ring || y == cy + ring;
        const int64_t step = edgeRow || ring == 0 ? 1 : 2 * ring;
        for (int64_t x = cx - ring; x <= cx + ring; x += step) search(x, y, i, best);
      }
    }
    return best;
  }

 private:
  // Folds the distances from point i to the points of cell (x, y) into best.
  void search(int64_t x, int64_t y, uint32_t i, double& best) const {
    if (x < 0 || y < 0 || x >= columns || y >= rows) return;
    const size_t cell = static_cast<size_t>(y * columns + x);
    const PicturePoint p = points[i];
    for (uint32_t k = starts[cell]; k < starts[cell + 1]; ++k)
      if (order[k] != i) best = std::min(best, distance(points[order[k]], p));
  }

  int64_t cellIndex(double offset) const {
    return std::min<int64_t>(static_cast<int64_t>(offset / side),
                             std::numeric_limits<int32_t>::max());
  }
  size_t cellOf(PicturePoint p) const {
    return static_cast<size_t>(cellIndex(p.y - originY) * columns + cellIndex(p.x - originX));
  }

  const std::vector<PicturePoint>& points;
  double side = 1;
  double originX = 0, originY = 0;
  int64_t columns = 1, rows = 1;
  std::vector<uint32_t> starts;
  std::vector<uint32_t> order;
};

}  // namespace

double medianNearestDistance(const std::vector<PicturePoint>& centres) {
  const std::vector<PicturePoint> points = distinctFinite(centres);
  if (points.size() < 2) return 0;
  const CentreGrid grid(points);
  std::vector<double> distances(points.size());
  for (uint32_t i = 0; i < points.size(); ++i) distances[i] = grid.nearest(i);
  const auto middle = distances.begin() + static_cast<std::ptrdiff_t>(distances.size() / 2);
  std::nth_element(distances.begin(), middle, distances.end());
  return *middle;
}

double layoutNodeSize(const std::vector<PicturePoint>& centres) {
  const double gap = medianNearestDistance(centres);
  return gap > 0 && std::isfinite(gap) ? NODE_SIZE_PER_GAP * gap : 1;
}

}  // namespace orl::render
