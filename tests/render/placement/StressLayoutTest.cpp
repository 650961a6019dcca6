// tests/render/placement/StressLayoutTest.cpp: the stress layout on small graphs of known shape.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "render/placement/CellOverlap.h"
#include "render/placement/GraphDistances.h"
#include "render/placement/StressLayout.h"
#include "render/placement/StressMeasure.h"

namespace orl::render {
namespace {

PlacementGraph pathGraph(uint32_t nodes) {
  PlacementGraph g{nodes, {}};
  for (uint32_t v = 1; v < nodes; ++v) g.edges.emplace_back(v - 1, v);
  return g;
}

PlacementGraph cycleGraph(uint32_t nodes) {
  PlacementGraph g = pathGraph(nodes);
  g.edges.emplace_back(nodes - 1, 0);
  return g;
}

PlacementGraph gridGraph(uint32_t side) {
  PlacementGraph g{side * side, {}};
  for (uint32_t r = 0; r < side; ++r)
    for (uint32_t c = 0; c < side; ++c) {
      if (c + 1 < side) g.edges.emplace_back(r * side + c, r * side + c + 1);
      if (r + 1 < side) g.edges.emplace_back(r * side + c, (r + 1) * side + c);
    }
  return g;
}

PlacementGraph randomGraph(uint32_t nodes, uint32_t edges, uint64_t seed) {
  PlacementGraph g{nodes, {}};
  std::mt19937_64 random(seed);
  while (g.edges.size() < edges) {
    const uint32_t a = random() % nodes, b = random() % nodes;
    if (a != b) g.edges.emplace_back(a, b);
  }
  return g;
}

double stressOf(const PlacementGraph& g, const std::vector<PlacementPoint>& points) {
  return normalisedStress(undirectedAdjacency(g.nodes, g.edges), points, {}, 1).stress;
}

double distance(PlacementPoint a, PlacementPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool sameBits(const Placement& a, const Placement& b) {
  return a.positions.size() == b.positions.size() && a.cellSide == b.cellSide &&
         std::memcmp(a.positions.data(), b.positions.data(),
                     a.positions.size() * sizeof(PlacementPoint)) == 0;
}

Placement layout(const PlacementGraph& g, uint64_t seed = 1, unsigned threads = 0) {
  PlacementRequest request;
  request.seed = seed;
  request.threads = threads;
  return stressLayout(g, request);
}

// One graph laid out on all pairs and one on the sparse pivot terms.
const struct {
  const char* name;
  PlacementGraph graph;
} kSeedCases[] = {
    {"all_pairs", randomGraph(300, 600, 4)},
    {"pivots", gridGraph(62)},  // 3,844 nodes, beyond ALL_PAIRS_LIMIT
};

TEST(StressLayout, SameSeedSameBitsAnyThreadsOtherSeedDiffers) {
  for (const auto& c : kSeedCases) {
    const Placement first = layout(c.graph, 7, 1);
    EXPECT_TRUE(sameBits(first, layout(c.graph, 7, 1))) << c.name;
    EXPECT_TRUE(sameBits(first, layout(c.graph, 7, 4))) << c.name;
    EXPECT_FALSE(sameBits(first, layout(c.graph, 8, 1))) << c.name;
  }
}

TEST(StressLayout, PathLiesOnALineWithNeighboursAnEdgeApart) {
  const Placement placed = layout(pathGraph(30));
  const auto& p = placed.positions;
  for (uint32_t v = 1; v < 30; ++v)
    EXPECT_NEAR(EDGE_LENGTH, distance(p[v - 1], p[v]), 0.05 * EDGE_LENGTH) << v;
  // The ends are 29 edges apart: the path is straight, not folded.
  EXPECT_NEAR(29 * EDGE_LENGTH, distance(p[0], p[29]), 0.3 * EDGE_LENGTH);
  EXPECT_LT(stressOf(pathGraph(30), p), 1e-4);
}

TEST(StressLayout, CycleIsANearRegularPolygon) {
  const uint32_t n = 24;
  const Placement placed = layout(cycleGraph(n));
  PlacementPoint centre;
  for (const PlacementPoint& q : placed.positions) centre.x += q.x / n, centre.y += q.y / n;
  const double radius = distance(centre, placed.positions[0]);
  // Stress draws the sides a little longer than an edge, all alike: the chords pull outwards.
  const double side = distance(placed.positions[0], placed.positions[1]);
  EXPECT_NEAR(1.1 * EDGE_LENGTH, side, 0.05 * EDGE_LENGTH);
  for (uint32_t v = 0; v < n; ++v) {
    EXPECT_NEAR(radius, distance(centre, placed.positions[v]), 0.03 * radius) << v;
    EXPECT_NEAR(side, distance(placed.positions[v], placed.positions[(v + 1) % n]), 0.03 * side)
        << v;
  }
  std::vector<PlacementPoint> regular(n);
  for (uint32_t v = 0; v < n; ++v)
    regular[v] = {std::cos(2 * M_PI * v / n), std::sin(2 * M_PI * v / n)};
  EXPECT_LT(stressOf(cycleGraph(n), placed.positions),
            1.02 * stressOf(cycleGraph(n), regular));
}

TEST(StressLayout, GridStressIsNearTheSquareGrids) {
  // All pairs beat the square drawing; the pivot terms approximate the far pairs and come within
  // a quarter of it.
  const struct {
    uint32_t side;
    double most;
  } cases[] = {{10, 1.0}, {62, 1.25}};
  for (const auto& [side, most] : cases) {
    const PlacementGraph g = gridGraph(side);
    const Adjacency adjacency = undirectedAdjacency(g.nodes, g.edges);
    std::vector<PlacementPoint> square(g.nodes);
    for (uint32_t v = 0; v < g.nodes; ++v) square[v] = {double(v % side), double(v / side)};
    std::vector<uint32_t> sources;  // every node of the small grid, a sample of the large one
    for (uint32_t v = 0; side > 10 && v < g.nodes; v += 97) sources.push_back(v);
    const double ours = normalisedStress(adjacency, layout(g).positions, sources, 0).stress;
    const double squares = normalisedStress(adjacency, square, sources, 0).stress;
    EXPECT_LT(ours, most * squares) << side;
    EXPECT_GT(ours, 0.5 * squares) << side;  // a grid cannot be drawn much closer to its hops
  }
}

TEST(StressLayout, ComponentsAndIsolatedNodesDoNotOverlap) {
  // A path of 6, a cycle of 7, a 3 x 3 grid and four isolated nodes.
  PlacementGraph g{26, {}};
  for (uint32_t v = 1; v < 6; ++v) g.edges.emplace_back(v - 1, v);
  for (uint32_t v = 0; v < 7; ++v) g.edges.emplace_back(6 + v, 6 + (v + 1) % 7);
  for (const auto& [a, b] : gridGraph(3).edges) g.edges.emplace_back(13 + a, 13 + b);
  const Placement placed = layout(g);
  uint32_t count = 0;
  const std::vector<uint32_t> component = componentsOf(undirectedAdjacency(g.nodes, g.edges), count);
  ASSERT_EQ(7u, count);
  struct Box {
    double left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
  };
  std::vector<Box> boxes(count);
  const double half = placed.cellSide / 2;
  for (uint32_t v = 0; v < g.nodes; ++v) {
    Box& b = boxes[component[v]];
    const PlacementPoint& p = placed.positions[v];
    b = {std::min(b.left, p.x - half), std::min(b.bottom, p.y - half),
         std::max(b.right, p.x + half), std::max(b.top, p.y + half)};
  }
  for (uint32_t i = 0; i < count; ++i)
    for (uint32_t j = i + 1; j < count; ++j) {
      const bool apart = boxes[i].right <= boxes[j].left || boxes[j].right <= boxes[i].left ||
                         boxes[i].top <= boxes[j].bottom || boxes[j].top <= boxes[i].bottom;
      EXPECT_TRUE(apart) << "components " << i << " and " << j;
    }
}

TEST(StressLayout, GivenNodesStayAndFreeOnesSitAmongThem) {
  // A 5 x 5 grid whose corners are given at a scale of 10 units an edge.
  const PlacementGraph g = gridGraph(5);
  PlacementRequest request;
  request.fixed.assign(25, false);
  request.given.assign(25, {});
  const uint32_t corners[] = {0, 4, 20, 24};
  for (uint32_t v : corners) {
    request.fixed[v] = true;
    request.given[v] = {10.0 * (v % 5) + 0.125, 10.0 * (v / 5) - 3.5};
  }
  request.fixed[1] = true;  // and one edge between given nodes, which sets the scale
  request.given[1] = {10.125, -3.5};
  const Placement placed = stressLayout(g, request);
  for (uint32_t v = 0; v < 25; ++v) {
    if (request.fixed[v]) {
      EXPECT_EQ(request.given[v].x, placed.positions[v].x) << v;
      EXPECT_EQ(request.given[v].y, placed.positions[v].y) << v;
      continue;
    }
    // Near where the grid puts it, within two edge lengths.
    const PlacementPoint expected = {10.0 * (v % 5) + 0.125, 10.0 * (v / 5) - 3.5};
    EXPECT_LT(distance(expected, placed.positions[v]), 20.0) << v;
  }
  EXPECT_NEAR(3.0, placed.cellSide, 1e-9);  // CELL_SIDE_MOST of the given edge
}

TEST(StressLayout, AtMostOnePercentOfCellsOverlapOnARandomGraph) {
  const PlacementGraph g = randomGraph(800, 1600, 9);
  const Placement placed = layout(g);
  ASSERT_GT(placed.cellSide, 0);
  EXPECT_LE(overlappingCellPairs(placed.positions, placed.cellSide), 800u * 799 / 2 / 100);
}

TEST(StressLayout, EmptyGraphAndSingleNode) {
  const Placement none = layout({0, {}});
  EXPECT_TRUE(none.positions.empty());
  const Placement one = layout({1, {}});
  ASSERT_EQ(1u, one.positions.size());
  EXPECT_TRUE(std::isfinite(one.positions[0].x) && std::isfinite(one.positions[0].y));
  EXPECT_DOUBLE_EQ(CELL_SIDE_MOST * EDGE_LENGTH, one.cellSide);
}

TEST(StressLayout, LoopsAndRepeatedEdgesChangeNothing) {
  const PlacementGraph plain = randomGraph(60, 90, 2);
  PlacementGraph noisy = plain;
  for (uint32_t v = 0; v < 60; v += 7) noisy.edges.emplace_back(v, v);
  for (size_t e = 0; e < 30; ++e)
    noisy.edges.emplace_back(plain.edges[e].second, plain.edges[e].first);
  EXPECT_TRUE(sameBits(layout(plain), layout(noisy)));
}

}  // namespace
}  // namespace orl::render
