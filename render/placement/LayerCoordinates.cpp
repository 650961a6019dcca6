// render/placement/LayerCoordinates.cpp: conflicts, alignments, packing and the balance.
//
// Each of the four passes works on a view of the graph turned so that it runs from the top left:
// the layers in sweep order, each layer in sweep direction, and each vertex's neighbours on the
// layer before. A link that crosses a link between two dummies is marked first (a type 1
// conflict) and never aligned, so that the inner links of long edges win. Blocks are packed by
// the block graph (a block points to the block just right of it on any layer): first each as
// far left as the blocks left of it allow, then, from the right, each moved right up to the
// block after it. That keeps every spacing, which the original class shifts of the paper do not
// always do (its 2020 erratum), and the median of the four keeps it too: in each pass w is at
// least spacing right of v on their layer, so each order statistic of w's places is as well.
#include "render/placement/LayerCoordinates.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_set>

namespace orl::render {

namespace {

uint64_t linkKey(uint32_t upper, uint32_t lower) { return uint64_t{upper} << 32 | lower; }

// The links that cross a link between two dummies, by linkKey, the dummies' own not included.
std::unordered_set<uint64_t> typeOneConflicts(const LayeredGraph& g) {
  std::unordered_set<uint64_t> marked;
  for (size_t i = 0; i + 1 < g.layers.size(); ++i) {
    const std::vector<uint32_t>& lower = g.layers[i + 1];
    const size_t upperWidth = g.layers[i].size();
    size_t k0 = 0;
    size_t next = 0;
    for (size_t l1 = 0; l1 < lower.size(); ++l1) {
      const uint32_t v = lower[l1];
      const bool inner = g.isDummy(v) && g.isDummy(g.above[v].front());
      if (!inner && l1 + 1 < lower.size()) continue;
      const size_t k1 = inner ? g.slot[g.above[v].front()] : upperWidth - 1;
      for (; next <= l1; ++next)
        for (uint32_t u : g.above[lower[next]])
          if (g.slot[u] < k0 || g.slot[u] > k1) marked.insert(linkKey(u, lower[next]));
      k0 = k1;
    }
  }
  return marked;
}

// The graph as one pass sees it: layers in sweep order, each in sweep direction.
struct View {
  bool fromTop = true;
  bool fromLeft = true;
  std::vector<std::vector<uint32_t>> layers;
  std::vector<uint32_t> place;  // by vertex: its index in its view layer

  View(const LayeredGraph& g, bool top, bool left) : fromTop(top), fromLeft(left) {
    layers = g.layers;
    if (!fromTop) std::reverse(layers.begin(), layers.end());
    if (!fromLeft)
      for (auto& layer : layers) std::reverse(layer.begin(), layer.end());
    place.assign(g.vertices(), 0);
    for (const auto& layer : layers)
      for (uint32_t k = 0; k < layer.size(); ++k) place[layer[k]] = k;
  }
  const std::vector<uint32_t>& before(const LayeredGraph& g, uint32_t v) const {
    return fromTop ? g.above[v] : g.below[v];
  }
  bool isMarked(const std::unordered_set<uint64_t>& marked, uint32_t prior, uint32_t v) const {
    return marked.count(fromTop ? linkKey(prior, v) : linkKey(v, prior)) != 0;
  }
};

// By vertex: the root (top vertex in the view) of the block it is aligned into.
std::vector<uint32_t> alignBlocks(const LayeredGraph& g, const View& view,
                                  const std::unordered_set<uint64_t>& marked) {
  std::vector<uint32_t> root(g.vertices());
  std::vector<uint32_t> align(g.vertices());
  for (uint32_t v = 0; v < g.vertices(); ++v) root[v] = align[v] = v;
  std::vector<uint32_t> neighbours;
  for (size_t i = 1; i < view.layers.size(); ++i) {
    int64_t reached = -1;  // the place of the last aligned neighbour on the layer before
    for (uint32_t v : view.layers[i]) {
      neighbours = view.before(g, v);
      if (neighbours.empty()) continue;
      std::sort(neighbours.begin(), neighbours.end(),
                [&](uint32_t a, uint32_t b) { return view.place[a] < view.place[b]; });
      const size_t d = neighbours.size();
      for (size_t m : {(d - 1) / 2, d / 2}) {
        const uint32_t u = neighbours[m];
        if (align[v] != v || view.isMarked(marked, u, v) || view.place[u] <= reached) continue;
        align[u] = v;
        root[v] = root[u];
        align[v] = root[v];
        reached = view.place[u];
      }
    }
  }
  return root;
}

// By vertex: its place in the view, blocks packed as the file's note says.
std::vector<double> packBlocks(const LayeredGraph& g, const View& view,
                               const std::vector<uint32_t>& root, double spacing) {
  const uint32_t n = g.vertices();
  std::vector<std::vector<uint32_t>> rightOf(n);  // by root: roots just right of it
  std::vector<uint32_t> leftCount(n, 0);
  for (const auto& layer : view.layers)
    for (size_t k = 1; k < layer.size(); ++k) {
      rightOf[root[layer[k - 1]]].push_back(root[layer[k]]);
      ++leftCount[root[layer[k]]];
    }
  std::vector<uint32_t> order;  // roots, each after every root left of it
  for (uint32_t v = 0; v < n; ++v)
    if (root[v] == v && leftCount[v] == 0) order.push_back(v);
  for (size_t k = 0; k < order.size(); ++k)
    for (uint32_t w : rightOf[order[k]])
      if (--leftCount[w] == 0) order.push_back(w);
  std::vector<double> x(n, 0);
  for (uint32_t v : order)
    for (uint32_t w : rightOf[v]) x[w] = std::max(x[w], x[v] + spacing);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    double limit = std::numeric_limits<double>::infinity();
    for (uint32_t w : rightOf[*it]) limit = std::min(limit, x[w] - spacing);
    if (limit != std::numeric_limits<double>::infinity()) x[*it] = std::max(x[*it], limit);
  }
  std::vector<double> place(n);
  for (uint32_t v = 0; v < n; ++v) place[v] = view.fromLeft ? x[root[v]] : -x[root[v]];
  return place;
}

}  // namespace

std::vector<double> layerCoordinates(const LayeredGraph& g, double spacing) {
  const uint32_t n = g.vertices();
  if (n == 0) return {};
  const std::unordered_set<uint64_t> marked = typeOneConflicts(g);
  std::array<std::vector<double>, 4> passes;
  std::array<double, 4> low{};
  std::array<double, 4> high{};
  size_t narrowest = 0;
  for (size_t p = 0; p < 4; ++p) {
    const View view(g, p < 2, p % 2 == 0);
    passes[p] = packBlocks(g, view, alignBlocks(g, view, marked), spacing);
    low[p] = *std::min_element(passes[p].begin(), passes[p].end());
    high[p] = *std::max_element(passes[p].begin(), passes[p].end());
    if (high[p] - low[p] < high[narrowest] - low[narrowest]) narrowest = p;
  }
  for (size_t p = 0; p < 4; ++p) {
    const double shift = p % 2 == 0 ? low[narrowest] - low[p] : high[narrowest] - high[p];
    for (double& x : passes[p]) x += shift;
  }
  std::vector<double> place(n);
  for (uint32_t v = 0; v < n; ++v) {
    std::array<double, 4> four{passes[0][v], passes[1][v], passes[2][v], passes[3][v]};
    std::sort(four.begin(), four.end());
    place[v] = (four[1] + four[2]) / 2;
  }
  return place;
}

}  // namespace orl::render
