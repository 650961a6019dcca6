// render/placement/LayerOrdering.cpp: median sweeps, transpositions and restarts.
//
// A sweep sorts only the vertices that have neighbours on the layer swept from; the others keep
// their slots, so a vertex without links that way does not drift to one end. Transpositions run
// over all layers until a round removes no crossing (or a bounded number of rounds); a swap that
// leaves the count equal is taken on every other round, which lets a run of equal pairs move as
// a whole. Restarts: the first order, then shuffles drawn from the seed, each swept until four
// sweeps in a row bring no new best; how many depends on the graph's size, so that a large graph
// still takes about as long as a few sweeps.
#include "render/placement/LayerOrdering.h"

#include <algorithm>
#include <random>

namespace orl::render {

namespace {

constexpr unsigned MAX_SWEEPS = 24;
constexpr unsigned SWEEPS_WITHOUT_GAIN = 4;
constexpr unsigned MAX_TRANSPOSE_ROUNDS = 16;

// Crossings between layer l and l + 1: the lower ends, in the order of their upper ends (and
// by their own order for one upper end), counted for inversions with a Fenwick tree.
uint64_t crossingsBelow(const LayeredGraph& g, size_t l, std::vector<uint32_t>& ends,
                        std::vector<uint32_t>& tree) {
  ends.clear();
  for (uint32_t v : g.layers[l]) {
    const size_t first = ends.size();
    for (uint32_t w : g.below[v]) ends.push_back(g.slot[w]);
    std::sort(ends.begin() + static_cast<std::ptrdiff_t>(first), ends.end());
  }
  const size_t width = g.layers[l + 1].size();
  tree.assign(width + 1, 0);
  uint64_t crossings = 0;
  uint64_t inserted = 0;
  for (uint32_t p : ends) {
    uint64_t atMost = 0;  // ends inserted so far at slot p or left of it
    for (size_t i = p + 1; i > 0; i -= i & (~i + 1)) atMost += tree[i];
    crossings += inserted - atMost;
    for (size_t i = p + 1; i <= width; i += i & (~i + 1)) ++tree[i];
    ++inserted;
  }
  return crossings;
}

// The weighted median of sorted places (Gansner et al.): the middle one, or between the two
// middle ones leaning towards the side whose places are packed closer.
double weightedMedian(const std::vector<uint32_t>& places) {
  const size_t count = places.size();
  const size_t middle = count / 2;
  if (count % 2 == 1) return places[middle];
  if (count == 2) return (places[0] + places[1]) / 2.0;
  const double left = places[middle - 1] - places[0];
  const double right = places[count - 1] - places[middle];
  if (left + right == 0) return (places[middle - 1] + places[middle]) / 2.0;
  return (places[middle - 1] * right + places[middle] * left) / (left + right);
}

// Sorts layer l by the medians of its neighbours in from (above or below).
void sortLayer(LayeredGraph& g, size_t l, const std::vector<std::vector<uint32_t>>& from) {
  std::vector<uint32_t>& layer = g.layers[l];
  std::vector<std::pair<double, uint32_t>> keyed;  // (median, vertex) of the movable ones
  std::vector<uint32_t> places;
  for (uint32_t v : layer) {
    if (from[v].empty()) continue;
    places.clear();
    for (uint32_t u : from[v]) places.push_back(g.slot[u]);
    std::sort(places.begin(), places.end());
    keyed.emplace_back(weightedMedian(places), v);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  size_t next = 0;
  for (uint32_t& v : layer)
    if (!from[v].empty()) v = keyed[next++].second;
  for (uint32_t k = 0; k < layer.size(); ++k) g.slot[layer[k]] = k;
}

// Pairs of links, one from v and one from w, to neighbours in ends, that cross when v is just
// left of w.
uint64_t pairCrossings(const LayeredGraph& g, const std::vector<uint32_t>& vEnds,
                       const std::vector<uint32_t>& wEnds) {
  uint64_t crossings = 0;
  for (uint32_t a : vEnds)
    for (uint32_t b : wEnds) crossings += g.slot[a] > g.slot[b];
  return crossings;
}

uint64_t pairCrossings(const LayeredGraph& g, uint32_t v, uint32_t w) {
  return pairCrossings(g, g.above[v], g.above[w]) + pairCrossings(g, g.below[v], g.below[w]);
}

// One round of transpositions over every layer; returns the crossings it removed.
uint64_t transposeRound(LayeredGraph& g, bool takeEqual) {
  uint64_t gain = 0;
  for (std::vector<uint32_t>& layer : g.layers) {
    for (size_t k = 0; k + 1 < layer.size(); ++k) {
      const uint32_t v = layer[k];
      const uint32_t w = layer[k + 1];
      const uint64_t kept = pairCrossings(g, v, w);
      const uint64_t swapped = pairCrossings(g, w, v);
      if (swapped > kept || (swapped == kept && (!takeEqual || kept == 0))) continue;
      gain += kept - swapped;
      std::swap(layer[k], layer[k + 1]);
      g.slot[v] = static_cast<uint32_t>(k + 1);
      g.slot[w] = static_cast<uint32_t>(k);
    }
  }
  return gain;
}

void transpose(LayeredGraph& g) {
  for (unsigned round = 0; round < MAX_TRANSPOSE_ROUNDS; ++round)
    if (transposeRound(g, round % 2 == 1) == 0 && round % 2 == 1) return;
}

void sweep(LayeredGraph& g, bool down) {
  const size_t count = g.layers.size();
  if (down)
    for (size_t l = 1; l < count; ++l) sortLayer(g, l, g.above);
  else
    for (size_t l = count - 1; l-- > 0;) sortLayer(g, l, g.below);
}

// Fisher-Yates on the generator's raw words, which the standard fixes for every library (its
// distributions and std::shuffle it does not).
void shuffleLayer(std::vector<uint32_t>& layer, std::mt19937_64& random) {
  for (size_t k = layer.size(); k > 1; --k) std::swap(layer[k - 1], layer[random() % k]);
}

void restoreSlots(LayeredGraph& g) {
  for (const std::vector<uint32_t>& layer : g.layers)
    for (uint32_t k = 0; k < layer.size(); ++k) g.slot[layer[k]] = k;
}

// Sweeps from g's present order; leaves g in the best order met and returns its crossings.
uint64_t sweepToBest(LayeredGraph& g) {
  std::vector<std::vector<uint32_t>> best = g.layers;
  uint64_t fewest = layerCrossings(g);
  unsigned withoutGain = 0;
  for (unsigned s = 0; s < MAX_SWEEPS && fewest > 0 && withoutGain < SWEEPS_WITHOUT_GAIN; ++s) {
    sweep(g, s % 2 == 0);
    transpose(g);
    const uint64_t crossings = layerCrossings(g);
    if (crossings < fewest) {
      fewest = crossings, best = g.layers, withoutGain = 0;
    } else {
      ++withoutGain;
    }
  }
  g.layers = std::move(best);
  restoreSlots(g);
  return fewest;
}

// How many starts the graph gets: more for a small graph, one for a very large one.
unsigned startsFor(const LayeredGraph& g) {
  size_t links = 0;
  for (const auto& b : g.below) links += b.size();
  const size_t size = g.vertices() + links;
  return static_cast<unsigned>(std::clamp<size_t>(200000 / std::max<size_t>(size, 1), 1, 8));
}

}  // namespace

uint64_t layerCrossings(const LayeredGraph& g) {
  std::vector<uint32_t> ends;
  std::vector<uint32_t> tree;
  uint64_t crossings = 0;
  for (size_t l = 0; l + 1 < g.layers.size(); ++l) crossings += crossingsBelow(g, l, ends, tree);
  return crossings;
}

void orderLayers(LayeredGraph& g, uint64_t seed) {
  const std::vector<std::vector<uint32_t>> first = g.layers;
  std::vector<std::vector<uint32_t>> best;
  uint64_t fewest = 0;
  std::mt19937_64 random(seed);
  const unsigned starts = startsFor(g);
  for (unsigned start = 0; start < starts; ++start) {
    g.layers = first;
    if (start > 0)
      for (std::vector<uint32_t>& layer : g.layers) shuffleLayer(layer, random);
    restoreSlots(g);
    const uint64_t crossings = sweepToBest(g);
    if (start == 0 || crossings < fewest) fewest = crossings, best = g.layers;
    if (fewest == 0) break;
  }
  g.layers = std::move(best);
  restoreSlots(g);
}

}  // namespace orl::render
