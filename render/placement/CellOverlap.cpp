// render/placement/CellOverlap.cpp: bodies of CellOverlap.h.
//
// The grid is the points' bounding box cut into square buckets of at least the cell side (wider
// when that would make more than four buckets a point), filled by counting sort, so any two
// overlapping cells lie in the same or neighbouring buckets. A pass pushes pairs as it finds
// them, so later pairs see the moved centres; the buckets are those at the start of the pass, and
// a node pushed out of its bucket is found again in the next pass. Pushes overshoot by a
// millionth of the side, so cells that were parted do not count as overlapping for rounding.
#include "render/placement/CellOverlap.h"

#include <algorithm>
#include <cmath>

namespace orl::render {

namespace {

struct Buckets {
  double left = 0, bottom = 0, size = 1;
  uint64_t columns = 1, rows = 1;
  std::vector<uint32_t> start;  // columns * rows + 1 offsets into nodes
  std::vector<uint32_t> nodes;

  uint64_t column(double x) const {
    return std::min<uint64_t>(columns - 1, uint64_t(std::max(0.0, (x - left) / size)));
  }
  uint64_t row(double y) const {
    return std::min<uint64_t>(rows - 1, uint64_t(std::max(0.0, (y - bottom) / size)));
  }
};

Buckets bucketsOf(const std::vector<PlacementPoint>& points, double side) {
  Buckets grid;
  double right = -INFINITY, top = -INFINITY;
  grid.left = grid.bottom = INFINITY;
  for (const PlacementPoint& p : points) {
    grid.left = std::min(grid.left, p.x);
    grid.bottom = std::min(grid.bottom, p.y);
    right = std::max(right, p.x);
    top = std::max(top, p.y);
  }
  const double width = right - grid.left, height = top - grid.bottom;
  const double cap = 4.0 * points.size();
  grid.size = side;
  while ((width / grid.size + 1) * (height / grid.size + 1) > cap) grid.size *= 2;
  grid.columns = uint64_t(width / grid.size) + 1;
  grid.rows = uint64_t(height / grid.size) + 1;
  std::vector<uint64_t> bucketOf(points.size());
  grid.start.assign(grid.columns * grid.rows + 1, 0);
  for (size_t n = 0; n < points.size(); ++n) {
    bucketOf[n] = grid.row(points[n].y) * grid.columns + grid.column(points[n].x);
    ++grid.start[bucketOf[n] + 1];
  }
  for (size_t b = 1; b < grid.start.size(); ++b) grid.start[b] += grid.start[b - 1];
  grid.nodes.resize(points.size());
  std::vector<uint32_t> fill(grid.start.begin(), grid.start.end() - 1);
  for (size_t n = 0; n < points.size(); ++n) grid.nodes[fill[bucketOf[n]]++] = uint32_t(n);
  return grid;
}

bool overlap(const PlacementPoint& a, const PlacementPoint& b, double side) {
  return std::abs(a.x - b.x) < side && std::abs(a.y - b.y) < side;
}

// Calls visit(i, j) for every pair i < j in the same or neighbouring buckets.
template <typename Visit>
void forNearPairs(const Buckets& grid, Visit visit) {
  for (uint64_t r = 0; r < grid.rows; ++r)
    for (uint64_t c = 0; c < grid.columns; ++c) {
      const uint64_t here = r * grid.columns + c;
      for (uint32_t a = grid.start[here]; a < grid.start[here + 1]; ++a) {
        // This bucket's later nodes, then the buckets right, above-left, above, above-right.
        for (uint32_t b = a + 1; b < grid.start[here + 1]; ++b) visit(grid.nodes[a], grid.nodes[b]);
        const int64_t offsets[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (const auto& [dc, dr] : offsets) {
          const int64_t cc = int64_t(c) + dc, rr = int64_t(r) + dr;
          if (cc < 0 || cc >= int64_t(grid.columns) || rr >= int64_t(grid.rows)) continue;
          const uint64_t there = uint64_t(rr) * grid.columns + uint64_t(cc);
          for (uint32_t b = grid.start[there]; b < grid.start[there + 1]; ++b)
            visit(grid.nodes[a], grid.nodes[b]);
        }
      }
    }
}

bool isFixed(const std::vector<bool>& fixed, uint32_t n) { return !fixed.empty() && fixed[n]; }

// Parts a and b (overlapping) until their cells just touch; false when both are fixed.
bool part(std::vector<PlacementPoint>& points, uint32_t i, uint32_t j, double side,
          const std::vector<bool>& fixed) {
  const bool iMoves = !isFixed(fixed, i), jMoves = !isFixed(fixed, j);
  if (!iMoves && !jMoves) return false;
  double dx = points[j].x - points[i].x, dy = points[j].y - points[i].y;
  double reach = std::max(std::abs(dx), std::abs(dy));
  if (reach < 1e-12 * side) {  // one place: part them along a direction set by their numbers
    const double angle = 2.399963229728653 * (double(std::min(i, j)) * 7 + std::max(i, j));
    dx = std::cos(angle);
    dy = std::sin(angle);
    reach = std::max(std::abs(dx), std::abs(dy));
    const double scale = 1e-9 * side / reach;
    dx *= scale, dy *= scale, reach *= scale;
  }
  const double grow = side * (1 + 1e-6) / reach - 1;  // of (dx, dy), shared between the two
  const double iShare = iMoves ? (jMoves ? 0.5 : 1.0) : 0.0;
  const double jShare = jMoves ? (iMoves ? 0.5 : 1.0) : 0.0;
  points[i].x -= iShare * grow * dx;
  points[i].y -= iShare * grow * dy;
  points[j].x += jShare * grow * dx;
  points[j].y += jShare * grow * dy;
  return true;
}

}  // namespace

uint64_t overlappingCellPairs(const std::vector<PlacementPoint>& points, double side) {
  if (points.size() < 2 || !(side > 0)) return 0;
  const Buckets grid = bucketsOf(points, side);
  uint64_t count = 0;
  forNearPairs(grid, [&](uint32_t i, uint32_t j) { count += overlap(points[i], points[j], side); });
  return count;
}

uint64_t removeCellOverlaps(std::vector<PlacementPoint>& points, double side,
                            const std::vector<bool>& fixed) {
  if (points.size() < 2 || !(side > 0)) return 0;
  for (unsigned pass = 0; pass < OVERLAP_PASSES; ++pass) {
    const Buckets grid = bucketsOf(points, side);
    uint64_t parted = 0;
    forNearPairs(grid, [&](uint32_t i, uint32_t j) {
      if (overlap(points[i], points[j], side)) parted += part(points, i, j, side, fixed);
    });
    if (parted == 0) break;
  }
  return overlappingCellPairs(points, side);
}

}  // namespace orl::render
