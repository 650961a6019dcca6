// render/placement/LayerAssignment.cpp: the greedy cycle breaking and the layering.
//
// The greedy order keeps a queue of sinks, one of sources and a heap of the others by outgoing
// minus incoming degree; entries go stale as neighbours leave, and a stale one is skipped when
// it comes up, so the whole costs O(E log V). Layering starts from longest paths (every node as
// high as its predecessors allow), then visits the nodes again and again: a node with more
// edges above it than below moves up to just under its lowest predecessor, one with more below
// moves down to just over its highest successor. Those linear passes reach a local optimum of
// the total edge length, and the tight tree network simplex then starts from is larger for it;
// network simplex (NetworkSimplex.h) takes the layering the rest of the way to the optimum.
#include "render/placement/LayerAssignment.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <queue>

#include "render/placement/NetworkSimplex.h"

namespace orl::render {

namespace {

// The non-loop edges as out- and in-lists, each edge once in each (repeats kept).
struct Adjacency {
  std::vector<std::vector<uint32_t>> out;
  std::vector<std::vector<uint32_t>> in;
};

Adjacency orientedAdjacency(const PlacementGraph& graph, const std::vector<bool>& reversed) {
  Adjacency a{std::vector<std::vector<uint32_t>>(graph.nodes),
              std::vector<std::vector<uint32_t>>(graph.nodes)};
  for (size_t e = 0; e < graph.edges.size(); ++e) {
    auto [from, to] = graph.edges[e];
    if (from == to) continue;
    if (!reversed.empty() && reversed[e]) std::swap(from, to);
    a.out[from].push_back(to);
    a.in[to].push_back(from);
  }
  return a;
}

// The Eades-Lin-Smyth order as it is built: removed nodes, degrees among those left, the two
// ends of the order and the three places a node can wait in.
class GreedyOrder {
 public:
  explicit GreedyOrder(const Adjacency& adjacency) : a(adjacency) {
    const size_t n = a.out.size();
    removed.assign(n, false);
    outLeft.resize(n);
    inLeft.resize(n);
    for (uint32_t v = 0; v < n; ++v) {
      outLeft[v] = static_cast<int64_t>(a.out[v].size());
      inLeft[v] = static_cast<int64_t>(a.in[v].size());
      enqueue(v);
    }
  }

  // The rank of each node in the finished order.
  std::vector<uint32_t> ranks() {
    while (takeNext()) {
    }
    std::vector<uint32_t> rank(a.out.size());
    uint32_t next = 0;
    for (uint32_t v : front) rank[v] = next++;
    for (auto it = back.rbegin(); it != back.rend(); ++it) rank[*it] = next++;
    return rank;
  }

 private:
  void enqueue(uint32_t v) {
    if (outLeft[v] == 0)
      sinks.push_back(v);
    else if (inLeft[v] == 0)
      sources.push_back(v);
    else
      heap.emplace(outLeft[v] - inLeft[v], -static_cast<int64_t>(v));
  }

  // Removes the next node as the greedy rule says; false when none is left.
  bool takeNext() {
    while (!sinks.empty()) {
      const uint32_t v = sinks.front();
      sinks.pop_front();
      if (!removed[v]) return remove(v, back), true;
    }
    while (!sources.empty()) {
      const uint32_t v = sources.front();
      sources.pop_front();
      if (!removed[v] && outLeft[v] != 0) return remove(v, front), true;
    }
    while (!heap.empty()) {
      const auto [delta, negated] = heap.top();
      heap.pop();
      const auto v = static_cast<uint32_t>(-negated);
      if (!removed[v] && delta == outLeft[v] - inLeft[v]) return remove(v, front), true;
    }
    return false;
  }

  void remove(uint32_t v, std::vector<uint32_t>& end) {
    removed[v] = true;
    end.push_back(v);
    for (uint32_t w : a.out[v])
      if (!removed[w]) --inLeft[w], enqueue(w);
    for (uint32_t u : a.in[v])
      if (!removed[u]) --outLeft[u], enqueue(u);
  }

  const Adjacency& a;
  std::vector<bool> removed;
  std::vector<int64_t> outLeft;  // by node: edges to nodes not yet removed
  std::vector<int64_t> inLeft;   // by node: edges from nodes not yet removed
  std::vector<uint32_t> front;   // the order's beginning, in order
  std::vector<uint32_t> back;    // the order's end, last node first
  std::deque<uint32_t> sinks;
  std::deque<uint32_t> sources;
  std::priority_queue<std::pair<int64_t, int64_t>> heap;  // (out - in, -node): largest, lowest
};

// Kahn's order of the oriented nodes (which have no cycle), sources in number order first.
std::vector<uint32_t> topologicalOrder(const Adjacency& a) {
  const size_t n = a.out.size();
  std::vector<size_t> waiting(n);
  std::vector<uint32_t> order;
  order.reserve(n);
  for (uint32_t v = 0; v < n; ++v)
    if ((waiting[v] = a.in[v].size()) == 0) order.push_back(v);
  for (size_t k = 0; k < order.size(); ++k)
    for (uint32_t w : a.out[order[k]])
      if (--waiting[w] == 0) order.push_back(w);
  return order;
}

// One pass of the shortening moves; true when a node moved.
bool shortenEdges(const Adjacency& a, const std::vector<uint32_t>& order,
                  std::vector<uint32_t>& layer) {
  bool moved = false;
  for (uint32_t v : order) {
    const size_t in = a.in[v].size();
    const size_t out = a.out[v].size();
    if (in == out) continue;
    uint32_t target = layer[v];
    if (in > out) {
      target = 0;
      for (uint32_t u : a.in[v]) target = std::max(target, layer[u] + 1);
    } else {
      target = std::numeric_limits<uint32_t>::max();
      for (uint32_t w : a.out[v]) target = std::min(target, layer[w] - 1);
    }
    if (target != layer[v]) layer[v] = target, moved = true;
  }
  return moved;
}

// Network simplex pivots allowed: each costs O(V + E), so the budget keeps the whole near 10^8
// steps; a very large graph stops early, its layering then between the shortened longest paths
// and the optimum.
size_t pivotBudget(size_t nodes, size_t edges) {
  return std::max<size_t>(64, 100'000'000 / (nodes + edges + 1));
}

}  // namespace

std::vector<bool> edgesToReverse(const PlacementGraph& graph) {
  const std::vector<uint32_t> rank = GreedyOrder(orientedAdjacency(graph, {})).ranks();
  std::vector<bool> reversed(graph.edges.size(), false);
  for (size_t e = 0; e < graph.edges.size(); ++e)
    reversed[e] = rank[graph.edges[e].first] > rank[graph.edges[e].second];
  return reversed;
}

std::vector<uint32_t> assignLayers(const PlacementGraph& graph, const std::vector<bool>& reversed) {
  const Adjacency a = orientedAdjacency(graph, reversed);
  const std::vector<uint32_t> order = topologicalOrder(a);
  std::vector<uint32_t> layer(graph.nodes, 0);
  for (uint32_t v : order)
    for (uint32_t w : a.out[v]) layer[w] = std::max(layer[w], layer[v] + 1);
  // Each pass shortens the total; the bound only guards against a very slow descent.
  for (unsigned pass = 0; pass < 64 && shortenEdges(a, order, layer); ++pass) {
  }
  std::vector<std::pair<uint32_t, uint32_t>> oriented;
  for (uint32_t v = 0; v < graph.nodes; ++v)
    for (uint32_t w : a.out[v]) oriented.emplace_back(v, w);
  minimiseEdgeLengths(graph.nodes, oriented, layer, pivotBudget(graph.nodes, oriented.size()));
  uint32_t lowest = std::numeric_limits<uint32_t>::max();
  for (uint32_t l : layer) lowest = std::min(lowest, l);
  for (uint32_t& l : layer) l -= lowest;
  return layer;
}

}  // namespace orl::render
