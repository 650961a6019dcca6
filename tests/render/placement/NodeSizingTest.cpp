// tests/render/placement/NodeSizingTest.cpp: node sizes from the median nearest-neighbour gap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "render/placement/NodeSizing.h"
#include "render/scene/PicturePoint.h"

namespace orl::render {
namespace {

// The same median, the slow way: every pair.
double medianByAllPairs(const std::vector<PicturePoint>& points) {
  std::vector<double> nearest;
  for (size_t i = 0; i < points.size(); ++i) {
    double best = INFINITY;
    for (size_t j = 0; j < points.size(); ++j)
      if (i != j) best = std::min(best, length(points[i] - points[j]));
    nearest.push_back(best);
  }
  std::sort(nearest.begin(), nearest.end());
  return nearest[nearest.size() / 2];
}

TEST(MedianNearestDistance, GridGivesItsSpacing) {
  std::vector<PicturePoint> grid;
  for (int row = 0; row < 30; ++row)
    for (int col = 0; col < 40; ++col) grid.push_back({col * 2.5, row * 2.5});
  EXPECT_DOUBLE_EQ(2.5, medianNearestDistance(grid));
  EXPECT_DOUBLE_EQ(NODE_SIZE_PER_GAP * 2.5, layoutNodeSize(grid));
}

TEST(MedianNearestDistance, AgreesWithAllPairsOnScatteredAndClusteredCentres) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> spread(-1, 1);
  std::normal_distribution<double> cluster(0, 0.01);
  for (const int count : {2, 3, 17, 500}) {
    std::vector<PicturePoint> points;
    for (int i = 0; i < count; ++i)
      points.push_back(i % 3 == 0 ? PicturePoint{5 + cluster(random), cluster(random)}
                                  : PicturePoint{spread(random), spread(random)});
    EXPECT_DOUBLE_EQ(medianByAllPairs(points), medianNearestDistance(points)) << count;
  }
}

TEST(MedianNearestDistance, CentresOnOneLine) {
  std::vector<PicturePoint> line;
  for (int i = 0; i < 100; ++i) line.push_back({0, i * 0.5});
  EXPECT_DOUBLE_EQ(0.5, medianNearestDistance(line));
}

TEST(MedianNearestDistance, DuplicatesCountOnceAndNonFiniteCentresAreLeftOut) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<PicturePoint> points{{0, 0}, {0, 0}, {0, 0}, {3, 0}, {nan, 1}, {INFINITY, 0}};
  EXPECT_DOUBLE_EQ(3, medianNearestDistance(points));
}

TEST(LayoutNodeSize, WithoutTwoDistinctCentresTheHostDefault) {
  EXPECT_EQ(1, layoutNodeSize({}));
  EXPECT_EQ(1, layoutNodeSize({{4, 4}}));
  EXPECT_EQ(1, layoutNodeSize({{4, 4}, {4, 4}}));
  EXPECT_EQ(0, medianNearestDistance({{4, 4}, {4, 4}}));
}

}  // namespace
}  // namespace orl::render
