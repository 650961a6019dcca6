// tests/render/placement/NetworkSimplexTest.cpp: the least total edge length, against the truth.
//
// Small graphs where the optimum is known by hand, and seeded random small DAGs where it is
// found by trying every layering with layers 0 to nodes - 1 (an optimal layering never needs
// more). Each result must also keep every edge at least one layer long.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "render/placement/NetworkSimplex.h"

namespace orl::render {
namespace {

using Edges = std::vector<std::pair<uint32_t, uint32_t>>;

// The total length, or -1 when an edge is shorter than one layer.
long totalLength(const Edges& edges, const std::vector<uint32_t>& layer) {
  long total = 0;
  for (const auto& [a, b] : edges) {
    if (layer[b] <= layer[a]) return -1;
    total += static_cast<long>(layer[b]) - static_cast<long>(layer[a]);
  }
  return total;
}

// The longest-path layering, a feasible start.
std::vector<uint32_t> longestPaths(uint32_t nodes, const Edges& edges) {
  std::vector<uint32_t> layer(nodes, 0);
  for (uint32_t pass = 0; pass < nodes; ++pass)
    for (const auto& [a, b] : edges) layer[b] = std::max(layer[b], layer[a] + 1);
  return layer;
}

// The least total length over every layering with layers below nodes.
long bruteForceOptimum(uint32_t nodes, const Edges& edges) {
  std::vector<uint32_t> layer(nodes, 0);
  long best = -1;
  for (;;) {
    const long length = totalLength(edges, layer);
    if (length >= 0 && (best < 0 || length < best)) best = length;
    uint32_t k = 0;
    while (k < nodes && ++layer[k] == nodes) layer[k++] = 0;
    if (k == nodes) return best;
  }
}

struct KnownCase {
  const char* name;
  uint32_t nodes;
  Edges edges;
  long optimum;
};

const KnownCase kKnownCases[] = {
    {"Chain", 3, {{0, 1}, {1, 2}}, 2},
    // Longest paths put 3 on layer 0, three layers above its target; moving it down saves 2.
    {"LateSource", 4, {{0, 1}, {1, 2}, {3, 2}}, 3},
    // Two sources feeding a node two layers down: one edge has to be two long.
    {"ChainWithShortcut", 4, {{0, 1}, {1, 2}, {2, 3}, {0, 3}}, 6},
    // A group of a source and its two sinks that only as a whole can move: the local moves of a
    // single node do not find it.
    {"GroupMovesTogether", 6, {{0, 1}, {1, 2}, {2, 3}, {4, 3}, {4, 5}, {5, 3}}, 7},
    {"TwoComponents", 5, {{0, 1}, {1, 2}, {3, 4}}, 3},
    {"NoEdges", 3, {}, 0},
};

class NetworkSimplexKnown : public ::testing::TestWithParam<KnownCase> {};

TEST_P(NetworkSimplexKnown, ReachesTheOptimum) {
  const KnownCase& c = GetParam();
  std::vector<uint32_t> layer = longestPaths(c.nodes, c.edges);
  minimiseEdgeLengths(c.nodes, c.edges, layer, 1000);
  ASSERT_EQ(c.nodes, layer.size());
  EXPECT_EQ(c.optimum, totalLength(c.edges, layer));
  EXPECT_EQ(0u, *std::min_element(layer.begin(), layer.end()));
}

INSTANTIATE_TEST_SUITE_P(Layering, NetworkSimplexKnown, ::testing::ValuesIn(kKnownCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NetworkSimplex, RandomSmallDagsReachTheBruteForceOptimum) {
  std::mt19937_64 random(17);
  for (int graph = 0; graph < 30; ++graph) {
    const uint32_t nodes = 6;
    Edges edges;
    const size_t count = 5 + random() % 6;
    while (edges.size() < count) {
      const uint32_t a = static_cast<uint32_t>(random() % nodes);
      const uint32_t b = static_cast<uint32_t>(random() % nodes);
      if (a < b) edges.emplace_back(a, b);
    }
    std::vector<uint32_t> layer = longestPaths(nodes, edges);
    minimiseEdgeLengths(nodes, edges, layer, 1000);
    EXPECT_EQ(bruteForceOptimum(nodes, edges), totalLength(edges, layer)) << "graph " << graph;
  }
}

}  // namespace
}  // namespace orl::render
