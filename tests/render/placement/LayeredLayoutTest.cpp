// tests/render/placement/LayeredLayoutTest.cpp: the layered layout on random and small graphs.
//
// Every check reads the layout's own output: depth (the axis the layers run along, growing from
// layer 0) and along (the axis within a layer) are taken from each point as the direction says,
// and the layer of a point is its depth in EDGE_LENGTH steps. Random DAGs come from fixed seeds:
// nodes in a shuffled order, each edge from one node to one a few places later in that order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "render/placement/LayeredLayout.h"

namespace orl::render {
namespace {

using Bends = std::vector<std::vector<PlacementPoint>>;

double depthOf(PlacementPoint p, RankDirection d) {
  switch (d) {
    case RankDirection::TopToBottom:
      return -p.y;
    case RankDirection::BottomToTop:
      return p.y;
    case RankDirection::LeftToRight:
      return p.x;
    case RankDirection::RightToLeft:
      return -p.x;
  }
  return 0;
}

double alongOf(PlacementPoint p, RankDirection d) {
  return d == RankDirection::TopToBottom || d == RankDirection::BottomToTop ? p.x : -p.y;
}

// The layer of p; fails the test when p is not on a layer.
long layerOf(PlacementPoint p, RankDirection d) {
  const double steps = depthOf(p, d) / EDGE_LENGTH;
  EXPECT_NEAR(steps, std::round(steps), 1e-9) << "a point between layers";
  return std::lround(steps);
}

// nodes nodes in a shuffled order, edges edges each from one node to one 1 to span places later.
PlacementGraph randomDag(uint32_t nodes, size_t edges, uint32_t span, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<uint32_t> order(nodes);
  std::iota(order.begin(), order.end(), 0u);
  for (size_t k = order.size(); k > 1; --k) std::swap(order[k - 1], order[random() % k]);
  PlacementGraph g{nodes, {}};
  while (g.edges.size() < edges) {
    const uint64_t from = random() % nodes;
    const uint64_t to = from + 1 + random() % span;
    if (to < nodes) g.edges.emplace_back(order[from], order[to]);
  }
  return g;
}

// The number of edges whose target is not on a deeper layer than its source (loops skipped).
size_t edgesNotPointingDown(const PlacementGraph& g, const Placement& p, RankDirection d) {
  size_t count = 0;
  for (const auto& [a, b] : g.edges)
    if (a != b && layerOf(p.positions[b], d) <= layerOf(p.positions[a], d)) ++count;
  return count;
}

// Every edge's bends: one on each layer strictly between its ends', in order from the source.
void expectBendsOnEveryLayerBetween(const PlacementGraph& g, const Placement& p, const Bends& bends,
                                    RankDirection d) {
  ASSERT_EQ(g.edges.size(), bends.size());
  for (size_t e = 0; e < g.edges.size(); ++e) {
    const long from = layerOf(p.positions[g.edges[e].first], d);
    const long to = layerOf(p.positions[g.edges[e].second], d);
    const long step = to > from ? 1 : -1;
    const size_t expected = from == to ? 0 : static_cast<size_t>(std::labs(to - from) - 1);
    ASSERT_EQ(expected, bends[e].size()) << "edge " << e;
    for (size_t k = 0; k < bends[e].size(); ++k)
      EXPECT_EQ(from + step * static_cast<long>(k + 1), layerOf(bends[e][k], d)) << "edge " << e;
  }
}

// No two points of one layer, nodes and bends alike, closer than the spacing; no two nodes'
// cells overlap anywhere.
void expectLayersSpaced(const Placement& p, const Bends& bends, RankDirection d) {
  std::vector<PlacementPoint> all = p.positions;
  for (const auto& b : bends) all.insert(all.end(), b.begin(), b.end());
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      if (layerOf(all[i], d) != layerOf(all[j], d)) continue;
      ASSERT_GE(std::fabs(alongOf(all[i], d) - alongOf(all[j], d)), LAYER_NODE_SPACING - 1e-9)
          << "points " << i << " and " << j;
    }
  for (size_t i = 0; i < p.positions.size(); ++i)
    for (size_t j = i + 1; j < p.positions.size(); ++j) {
      const double dx = std::fabs(p.positions[i].x - p.positions[j].x);
      const double dy = std::fabs(p.positions[i].y - p.positions[j].y);
      ASSERT_FALSE(dx < p.cellSide && dy < p.cellSide) << "cells of " << i << " and " << j;
    }
}

// Whether segments ab and cd cross at a point inside both (touching ends do not count).
bool segmentsCross(PlacementPoint a, PlacementPoint b, PlacementPoint c, PlacementPoint d) {
  const auto side = [](PlacementPoint p, PlacementPoint q, PlacementPoint r) {
    const double s = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    return s > 1e-12 ? 1 : s < -1e-12 ? -1 : 0;
  };
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// Crossing pairs of edge polylines (source, bends, target) that share no end node.
size_t drawnCrossings(const PlacementGraph& g, const Placement& p, const Bends& bends) {
  std::vector<std::vector<PlacementPoint>> lines;
  for (size_t e = 0; e < g.edges.size(); ++e) {
    lines.push_back({p.positions[g.edges[e].first]});
    lines.back().insert(lines.back().end(), bends[e].begin(), bends[e].end());
    lines.back().push_back(p.positions[g.edges[e].second]);
  }
  size_t crossings = 0;
  for (size_t e = 0; e < lines.size(); ++e)
    for (size_t f = e + 1; f < lines.size(); ++f) {
      const auto [a, b] = g.edges[e];
      const auto [c, d] = g.edges[f];
      if (a == c || a == d || b == c || b == d) continue;
      bool cross = false;
      for (size_t i = 0; i + 1 < lines[e].size() && !cross; ++i)
        for (size_t j = 0; j + 1 < lines[f].size() && !cross; ++j)
          cross = segmentsCross(lines[e][i], lines[e][i + 1], lines[f][j], lines[f][j + 1]);
      crossings += cross;
    }
  return crossings;
}

const RankDirection kDirections[] = {RankDirection::TopToBottom, RankDirection::LeftToRight,
                                     RankDirection::BottomToTop, RankDirection::RightToLeft};

struct DagCase {
  const char* name;
  uint32_t nodes;
  uint64_t seed;
  RankDirection direction;
};

const DagCase kDagCases[] = {
    {"ThirtyNodesTopToBottom", 30, 3, RankDirection::TopToBottom},
    {"ThirtyNodesRightToLeft", 30, 4, RankDirection::RightToLeft},
    {"EightyNodesLeftToRight", 80, 5, RankDirection::LeftToRight},
    {"EightyNodesBottomToTop", 80, 6, RankDirection::BottomToTop},
    {"TwoHundredNodesTopToBottom", 200, 7, RankDirection::TopToBottom},
    {"TwoHundredNodesLeftToRight", 200, 8, RankDirection::LeftToRight},
};

class LayeredRandomDag : public ::testing::TestWithParam<DagCase> {};

TEST_P(LayeredRandomDag, EdgesPointDownLayersSpacedBendsOnTheLayersBetween) {
  const DagCase& c = GetParam();
  const PlacementGraph g = randomDag(c.nodes, c.nodes * 3 / 2, 8, c.seed);
  ASSERT_TRUE(isAcyclic(g));
  Bends bends;
  const Placement p = layeredLayout(g, PlacementRequest{}, c.direction, &bends);
  ASSERT_EQ(c.nodes, p.positions.size());
  EXPECT_EQ(LAYERED_CELL_SIDE, p.cellSide);
  EXPECT_EQ(0u, edgesNotPointingDown(g, p, c.direction));
  expectBendsOnEveryLayerBetween(g, p, bends, c.direction);
  expectLayersSpaced(p, bends, c.direction);
}

TEST_P(LayeredRandomDag, SameGraphAndSeedSamePlacement) {
  const DagCase& c = GetParam();
  const PlacementGraph g = randomDag(c.nodes, c.nodes * 3 / 2, 8, c.seed);
  Bends first;
  Bends second;
  const Placement a = layeredLayout(g, PlacementRequest{}, c.direction, &first);
  const Placement b = layeredLayout(g, PlacementRequest{}, c.direction, &second);
  for (uint32_t n = 0; n < c.nodes; ++n) {
    EXPECT_EQ(a.positions[n].x, b.positions[n].x) << "node " << n;
    EXPECT_EQ(a.positions[n].y, b.positions[n].y) << "node " << n;
  }
  ASSERT_EQ(first.size(), second.size());
  for (size_t e = 0; e < first.size(); ++e) {
    ASSERT_EQ(first[e].size(), second[e].size());
    for (size_t k = 0; k < first[e].size(); ++k) {
      EXPECT_EQ(first[e][k].x, second[e][k].x) << "edge " << e;
      EXPECT_EQ(first[e][k].y, second[e][k].y) << "edge " << e;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layered, LayeredRandomDag, ::testing::ValuesIn(kDagCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Small graphs whose layers are known: the layer of each node, counted from 0.
struct LayerCase {
  const char* name;
  PlacementGraph graph;
  std::vector<long> layers;
};

const LayerCase kLayerCases[] = {
    {"Diamond", {4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}}, {0, 1, 1, 2}},
    {"LateSourceMovesDownToItsTarget", {5, {{0, 1}, {1, 2}, {2, 3}, {4, 3}}}, {0, 1, 2, 3, 2}},
    {"EarlySinkStaysUnderItsSource", {4, {{0, 1}, {1, 2}, {0, 3}}}, {0, 1, 2, 1}},
    {"ChainWithShortcut", {4, {{0, 1}, {1, 2}, {2, 3}, {0, 3}}}, {0, 1, 2, 3}},
    {"LoopsIgnored", {2, {{0, 0}, {0, 1}, {1, 1}}}, {0, 1}},
    {"ParallelEdges", {2, {{0, 1}, {0, 1}}}, {0, 1}},
};

class LayeredSmallGraph : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayeredSmallGraph, NodesOnTheirLayersInEveryDirection) {
  const LayerCase& c = GetParam();
  for (RankDirection d : kDirections) {
    Bends bends;
    const Placement p = layeredLayout(c.graph, PlacementRequest{}, d, &bends);
    ASSERT_EQ(c.layers.size(), p.positions.size());
    for (size_t n = 0; n < c.layers.size(); ++n)
      EXPECT_EQ(c.layers[n], layerOf(p.positions[n], d)) << "node " << n;
    expectBendsOnEveryLayerBetween(c.graph, p, bends, d);
    expectLayersSpaced(p, bends, d);
  }
}

INSTANTIATE_TEST_SUITE_P(Layered, LayeredSmallGraph, ::testing::ValuesIn(kLayerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayeredLayout, TopToBottomPutsLayerZeroAtTheLargestY) {
  const PlacementGraph g{2, {{0, 1}}};
  const Placement tb = layeredLayout(g, PlacementRequest{}, RankDirection::TopToBottom);
  EXPECT_EQ(tb.positions[0].x, tb.positions[1].x);
  EXPECT_EQ(tb.positions[0].y - EDGE_LENGTH, tb.positions[1].y);
  const Placement lr = layeredLayout(g, PlacementRequest{}, RankDirection::LeftToRight);
  EXPECT_EQ(lr.positions[0].y, lr.positions[1].y);
  EXPECT_EQ(lr.positions[0].x + EDGE_LENGTH, lr.positions[1].x);
}

TEST(LayeredLayout, EmptyGraph) {
  Bends bends{{PlacementPoint{}}};
  const Placement p =
      layeredLayout(PlacementGraph{}, PlacementRequest{}, RankDirection::TopToBottom, &bends);
  EXPECT_TRUE(p.positions.empty());
  EXPECT_TRUE(bends.empty());
  EXPECT_EQ(LAYERED_CELL_SIDE, p.cellSide);
}

TEST(LayeredLayout, SingleNodeAtTheOrigin) {
  const Placement p =
      layeredLayout(PlacementGraph{1, {}}, PlacementRequest{}, RankDirection::LeftToRight);
  ASSERT_EQ(1u, p.positions.size());
  EXPECT_EQ(0, p.positions[0].x);
  EXPECT_EQ(0, p.positions[0].y);
}

// A long edge beside a path of the same length: its dummies form one straight column.
TEST(LayeredLayout, LongEdgeRunsStraight) {
  const PlacementGraph g{5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 4}}};
  Bends bends;
  const Placement p = layeredLayout(g, PlacementRequest{}, RankDirection::TopToBottom, &bends);
  ASSERT_EQ(3u, bends[4].size());
  EXPECT_EQ(bends[4][0].x, bends[4][1].x);
  EXPECT_EQ(bends[4][1].x, bends[4][2].x);
  EXPECT_EQ(0u, drawnCrossings(g, p, bends));
}

// Graphs that can be drawn without crossings in layers are drawn so.
struct PlanarCase {
  const char* name;
  PlacementGraph graph;
};

PlacementGraph binaryTree(uint32_t nodes) {
  PlacementGraph g{nodes, {}};
  for (uint32_t n = 1; n < nodes; ++n) g.edges.emplace_back((n - 1) / 2, n);
  return g;
}

// Two paths of length rungs joined by an edge at every step, numbered so that the first order
// interleaves them badly: even nodes one side, odd the other, pairs listed out of order.
PlacementGraph ladder(uint32_t rungs) {
  PlacementGraph g{2 * rungs, {}};
  for (uint32_t k = 0; k + 1 < rungs; ++k) {
    g.edges.emplace_back(2 * k + (k % 2), 2 * k + 2 + ((k + 1) % 2));
    g.edges.emplace_back(2 * k + 1 - (k % 2), 2 * k + 3 - ((k + 1) % 2));
    g.edges.emplace_back(2 * k + (k % 2), 2 * k + 3 - ((k + 1) % 2));
  }
  return g;
}

const PlanarCase kPlanarCases[] = {
    {"BinaryTree", binaryTree(63)},
    {"Ladder", ladder(12)},
    {"TwoLayersAllCrossedInNumberOrder", {6, {{0, 5}, {1, 4}, {2, 3}}}},
};

class LayeredPlanar : public ::testing::TestWithParam<PlanarCase> {};

TEST_P(LayeredPlanar, DrawnWithoutCrossings) {
  const PlanarCase& c = GetParam();
  Bends bends;
  const Placement p =
      layeredLayout(c.graph, PlacementRequest{}, RankDirection::TopToBottom, &bends);
  EXPECT_EQ(0u, drawnCrossings(c.graph, p, bends));
  expectLayersSpaced(p, bends, RankDirection::TopToBottom);
}

INSTANTIATE_TEST_SUITE_P(Layered, LayeredPlanar, ::testing::ValuesIn(kPlanarCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Cyclic graphs, the fewest of their edges that any layering has pointing up, and how many the
// layout may have: the greedy order finds the fewest on the small ones; on the DAG with four
// edges turned it may turn a few more.
struct CycleCase {
  const char* name;
  PlacementGraph graph;
  size_t fewestPointingUp;
  size_t mostPointingUp;
};

PlacementGraph cycle(uint32_t nodes) {
  PlacementGraph g{nodes, {}};
  for (uint32_t n = 0; n < nodes; ++n) g.edges.emplace_back(n, (n + 1) % nodes);
  return g;
}

PlacementGraph dagWithBackEdges(uint32_t nodes, uint64_t seed) {
  PlacementGraph g = randomDag(nodes, nodes * 3 / 2, 8, seed);
  for (size_t e = 0; e < 4; ++e) g.edges.emplace_back(g.edges[e * 7].second, g.edges[e * 7].first);
  return g;
}

const CycleCase kCycleCases[] = {
    {"TwoCycle", cycle(2), 1, 1},
    {"SixCycle", cycle(6), 1, 1},
    {"TwoCyclesSharingANode", {5, {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 4}, {4, 2}}}, 2, 2},
    {"EightyNodeDagWithFourEdgesTurned", dagWithBackEdges(80, 21), 1, 6},
};

class LayeredCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(LayeredCycle, AllButTheFewestEdgesPointDown) {
  const CycleCase& c = GetParam();
  EXPECT_FALSE(isAcyclic(c.graph));
  for (RankDirection d : kDirections) {
    Bends bends;
    const Placement p = layeredLayout(c.graph, PlacementRequest{}, d, &bends);
    const size_t up = edgesNotPointingDown(c.graph, p, d);
    EXPECT_GE(up, c.fewestPointingUp);
    EXPECT_LE(up, c.mostPointingUp);
    expectBendsOnEveryLayerBetween(c.graph, p, bends, d);
    expectLayersSpaced(p, bends, d);
  }
}

INSTANTIATE_TEST_SUITE_P(Layered, LayeredCycle, ::testing::ValuesIn(kCycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two chains, a triangle with a long edge and a lone node: each component, nodes and bends,
// keeps an along range of its own, the spacing apart from the next.
TEST(LayeredLayout, ComponentsSideBySide) {
  const PlacementGraph g{10, {{0, 3}, {3, 6}, {1, 4}, {4, 7}, {2, 5}, {2, 8}, {5, 8}}};
  const std::vector<std::vector<uint32_t>> nodesOf = {{0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {9}};
  const std::vector<std::vector<size_t>> edgesOf = {{0, 1}, {2, 3}, {4, 5, 6}, {}};
  for (RankDirection d : kDirections) {
    Bends bends;
    const Placement p = layeredLayout(g, PlacementRequest{}, d, &bends);
    ASSERT_EQ(10u, p.positions.size());
    expectLayersSpaced(p, bends, d);
    EXPECT_EQ(1u, bends[5].size());
    std::vector<std::pair<double, double>> ranges;
    for (size_t c = 0; c < nodesOf.size(); ++c) {
      std::vector<double> along;
      for (uint32_t n : nodesOf[c]) along.push_back(alongOf(p.positions[n], d));
      for (size_t e : edgesOf[c])
        for (PlacementPoint b : bends[e]) along.push_back(alongOf(b, d));
      ranges.emplace_back(*std::min_element(along.begin(), along.end()),
                          *std::max_element(along.begin(), along.end()));
    }
    std::sort(ranges.begin(), ranges.end());
    for (size_t k = 1; k < ranges.size(); ++k)
      EXPECT_GE(ranges[k].first - ranges[k - 1].second, LAYER_NODE_SPACING - 1e-9);
  }
}

struct AcyclicCase {
  const char* name;
  PlacementGraph graph;
  bool acyclic;
};

const AcyclicCase kAcyclicCases[] = {
    {"Empty", {}, true},
    {"OnlyALoop", {1, {{0, 0}}}, true},
    {"DiamondWithLoops", {4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 3}, {1, 1}}}, true},
    {"ParallelEdges", {2, {{0, 1}, {0, 1}}}, true},
    {"TwoHundredNodeDag", randomDag(200, 300, 8, 9), true},
    {"TwoCycle", cycle(2), false},
    {"ThreeCycleBehindAChain", {5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 2}}}, false},
    {"DagWithBackEdges", dagWithBackEdges(200, 9), false},
};

class LayeredAcyclic : public ::testing::TestWithParam<AcyclicCase> {};

TEST_P(LayeredAcyclic, TellsCyclesApart) {
  EXPECT_EQ(GetParam().acyclic, isAcyclic(GetParam().graph));
}

INSTANTIATE_TEST_SUITE_P(Layered, LayeredAcyclic, ::testing::ValuesIn(kAcyclicCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orl::render
