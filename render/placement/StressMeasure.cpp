// render/placement/StressMeasure.cpp: bodies of StressMeasure.h.
//
// With a = sum xij^2 / dij^2, b = sum xij / dij and P pairs, the best scale is b / a and the
// stress there P - b^2 / a, so one pass over the pairs gives both. Hop counts are taken a block
// of sources at a time, so all pairs of a large graph need no nodes x nodes matrix.
#include "render/placement/StressMeasure.h"

#include <cmath>

namespace orl::render {

namespace {

constexpr size_t SOURCES_PER_BLOCK = 256;

}  // namespace

StressFigure normalisedStress(const Adjacency& graph, const std::vector<PlacementPoint>& points,
                              const std::vector<uint32_t>& sources, unsigned threads) {
  const uint32_t n = graph.nodes();
  std::vector<uint32_t> from = sources;
  const bool everyPair = sources.empty();
  if (everyPair)
    for (uint32_t v = 0; v < n; ++v) from.push_back(v);
  double a = 0, b = 0;
  uint64_t pairs = 0;
  for (size_t first = 0; first < from.size(); first += SOURCES_PER_BLOCK) {
    const std::vector<uint32_t> block(from.begin() + first,
                                      from.begin() + std::min(from.size(), first + SOURCES_PER_BLOCK));
    const std::vector<uint32_t> hops = hopsFrom(graph, block, threads);
    for (size_t r = 0; r < block.size(); ++r) {
      const uint32_t s = block[r];
      for (uint32_t t = everyPair ? s + 1 : 0; t < n; ++t) {
        const uint32_t d = hops[r * n + t];
        if (d == 0 || d == UNREACHED) continue;
        const double x = std::hypot(points[s].x - points[t].x, points[s].y - points[t].y);
        a += x * x / (double(d) * d);
        b += x / d;
        ++pairs;
      }
    }
  }
  StressFigure figure;
  figure.pairs = pairs;
  if (pairs == 0 || !(a > 0)) return figure;
  figure.scale = b / a;
  figure.stress = (double(pairs) - b * b / a) / double(pairs);
  return figure;
}

}  // namespace orl::render
