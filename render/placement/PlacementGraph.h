// render/placement/PlacementGraph.h: what a graph layout works on, and what it hands back.
//
// A layout sees only the graph's shape: its nodes numbered 0 to nodes - 1 and its edges as pairs
// of those numbers, in the graph's order and direction (a layout that ignores directions reads
// each edge both ways; loops and repeated edges may occur and a layout must accept them). It
// hands back one point per node in the layout's plane, y up, in units where an edge is about
// EDGE_LENGTH long, and the side of a square cell that every node may have without two cells
// overlapping. Some nodes may come with a position of their own (fixed): a layout keeps those
// where they are and places the others among them. Plain values. Header-only.
#ifndef ORLENTA_RENDER_PLACEMENT_PLACEMENTGRAPH_H
#define ORLENTA_RENDER_PLACEMENT_PLACEMENTGRAPH_H

#include <cstdint>
#include <utility>
#include <vector>

namespace orl::render {

// The length an edge is laid out at, in layout units.
inline constexpr double EDGE_LENGTH = 1.0;

struct PlacementGraph {
  uint32_t nodes = 0;
  std::vector<std::pair<uint32_t, uint32_t>> edges;  // (source, target)
};

struct PlacementPoint {
  double x = 0;
  double y = 0;
};

struct Placement {
  std::vector<PlacementPoint> positions;  // by node
  double cellSide = 0;                    // a cell of this side around each node overlaps none
};

struct PlacementRequest {
  uint64_t seed = 1;     // the same graph, seed and thread count give the same placement
  unsigned threads = 0;  // 0: as many as the machine has
  // By node: true where positions[n] is given and kept (empty: none given).
  std::vector<bool> fixed;
  std::vector<PlacementPoint> given;  // by node, read where fixed
};

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_PLACEMENTGRAPH_H
