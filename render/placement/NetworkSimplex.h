// render/placement/NetworkSimplex.h: layers with the least total edge length.
//
// Network simplex on the layering problem (Gansner, Koutsofios, North and Vo, "A Technique for
// Drawing Directed Graphs"): minimise the sum over edges of layer(to) - layer(from) subject to
// every edge being at least one layer long. It starts from a feasible layering, grows a spanning
// tree of tight edges (a forest, one tree a weakly connected component), then exchanges a tree
// edge of negative cut value for the tightest edge that crosses its cut the other way until none
// is left or the pivot budget is spent. Each pivot costs O(V + E). Plain values; the caller owns
// them. Bodies: NetworkSimplex.cpp
#ifndef ORLENTA_RENDER_PLACEMENT_NETWORKSIMPLEX_H
#define ORLENTA_RENDER_PLACEMENT_NETWORKSIMPLEX_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace orl::render {

// Improves layer (by node, feasible for edges: each (from, to) has layer[to] > layer[from]; no
// loops) in place, with at most maxPivots exchanges; the lowest layer is 0 afterwards.
void minimiseEdgeLengths(uint32_t nodes, const std::vector<std::pair<uint32_t, uint32_t>>& edges,
                         std::vector<uint32_t>& layer, size_t maxPivots);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_NETWORKSIMPLEX_H
