// render/placement/LayeredGraph.cpp: edges split into one-layer links, and a first order.
//
// The first order matters to the crossing sweeps that follow: a breadth-first visit from the
// vertices with nothing above puts the children of one vertex next to each other, which is a
// far better start than number order.
#include "render/placement/LayeredGraph.h"

#include <algorithm>
#include <cassert>
#include <deque>

namespace orl::render {

namespace {

uint32_t addVertex(LayeredGraph& g, uint32_t layer) {
  g.layerOf.push_back(layer);
  g.above.emplace_back();
  g.below.emplace_back();
  return g.vertices() - 1;
}

void link(LayeredGraph& g, uint32_t upper, uint32_t lower) {
  g.below[upper].push_back(lower);
  g.above[lower].push_back(upper);
}

// Edge e as a chain of links from its upper end down, through a new dummy on each layer between.
void splitEdge(LayeredGraph& g, size_t e, uint32_t upper, uint32_t lower) {
  assert(g.layerOf[upper] < g.layerOf[lower] && "an edge must run down the layers");
  std::vector<uint32_t>& chain = g.chains[e];
  chain.push_back(upper);
  for (uint32_t l = g.layerOf[upper] + 1; l < g.layerOf[lower]; ++l) {
    const uint32_t dummy = addVertex(g, l);
    link(g, chain.back(), dummy);
    chain.push_back(dummy);
  }
  link(g, chain.back(), lower);
  chain.push_back(lower);
}

// Fills layers and slot breadth first from each vertex with nothing above, in number order.
void firstOrder(LayeredGraph& g) {
  uint32_t layerCount = 0;
  for (uint32_t l : g.layerOf) layerCount = std::max(layerCount, l + 1);
  g.layers.assign(layerCount, {});
  g.slot.assign(g.vertices(), 0);
  std::vector<bool> seen(g.vertices(), false);
  std::deque<uint32_t> queue;
  for (uint32_t start = 0; start < g.vertices(); ++start) {
    if (seen[start] || !g.above[start].empty()) continue;
    seen[start] = true;
    queue.push_back(start);
    while (!queue.empty()) {
      const uint32_t v = queue.front();
      queue.pop_front();
      g.slot[v] = static_cast<uint32_t>(g.layers[g.layerOf[v]].size());
      g.layers[g.layerOf[v]].push_back(v);
      for (uint32_t w : g.below[v])
        if (!seen[w]) seen[w] = true, queue.push_back(w);
    }
  }
}

}  // namespace

LayeredGraph buildLayeredGraph(const PlacementGraph& graph, const std::vector<uint32_t>& layer,
                               const std::vector<bool>& reversed) {
  LayeredGraph g;
  g.realNodes = graph.nodes;
  for (uint32_t n = 0; n < graph.nodes; ++n) addVertex(g, layer[n]);
  g.chains.assign(graph.edges.size(), {});
  g.reversed = reversed;
  for (size_t e = 0; e < graph.edges.size(); ++e) {
    const auto [source, target] = graph.edges[e];
    if (source == target) continue;
    if (reversed[e])
      splitEdge(g, e, target, source);
    else
      splitEdge(g, e, source, target);
  }
  firstOrder(g);
  return g;
}

}  // namespace orl::render
