// tests/render/placement/CellOverlapTest.cpp: overlapping cells counted and pushed apart.
#include <gtest/gtest.h>

#include <random>

#include "render/placement/CellOverlap.h"

namespace orl::render {
namespace {

// The same count, the slow way: every pair.
uint64_t overlapsByAllPairs(const std::vector<PlacementPoint>& points, double side) {
  uint64_t count = 0;
  for (size_t i = 0; i < points.size(); ++i)
    for (size_t j = i + 1; j < points.size(); ++j)
      count += std::abs(points[i].x - points[j].x) < side &&
               std::abs(points[i].y - points[j].y) < side;
  return count;
}

std::vector<PlacementPoint> randomPoints(size_t count, double extent, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> coordinate(0, extent);
  std::vector<PlacementPoint> points(count);
  for (PlacementPoint& p : points) p = {coordinate(random), coordinate(random)};
  return points;
}

TEST(OverlappingCellPairs, AgreesWithEveryPair) {
  for (double extent : {1.0, 10.0, 100.0}) {
    const std::vector<PlacementPoint> points = randomPoints(500, extent, 3);
    EXPECT_EQ(overlapsByAllPairs(points, 0.3), overlappingCellPairs(points, 0.3)) << extent;
  }
}

TEST(OverlappingCellPairs, CellsThatTouchDoNotOverlap) {
  EXPECT_EQ(0u, overlappingCellPairs({{0, 0}, {0.5, 0.2}}, 0.5));
  EXPECT_EQ(1u, overlappingCellPairs({{0, 0}, {0.4999, 0.2}}, 0.5));
  EXPECT_EQ(1u, overlappingCellPairs({{2, 2}, {2, 2}}, 0.5));
  EXPECT_EQ(0u, overlappingCellPairs({}, 0.5));
}

TEST(RemoveCellOverlaps, PartsCrowdedPointsAndKeepsFixedOnes) {
  std::vector<PlacementPoint> points = randomPoints(400, 3.0, 5);
  points.push_back({1, 1});
  points.push_back({1, 1});  // two at one place
  std::vector<bool> fixed(points.size(), false);
  fixed[0] = true;
  const PlacementPoint kept = points[0];
  ASSERT_GT(overlapsByAllPairs(points, 0.1), 100u);
  EXPECT_EQ(0u, removeCellOverlaps(points, 0.1, fixed));
  EXPECT_EQ(0u, overlapsByAllPairs(points, 0.1));
  EXPECT_EQ(kept.x, points[0].x);
  EXPECT_EQ(kept.y, points[0].y);
}

TEST(RemoveCellOverlaps, TwoFixedNodesStayOverlapping) {
  std::vector<PlacementPoint> points = {{0, 0}, {0.05, 0}};
  EXPECT_EQ(1u, removeCellOverlaps(points, 0.1, {true, true}));
  EXPECT_EQ(0.05, points[1].x);
}

}  // namespace
}  // namespace orl::render
