// render/placement/LayeredGraph.h: a directed graph cut into layers, every edge one layer long.
//
// The layered layout's stages share this one value: the graph's nodes keep their numbers
// (vertices 0 to realNodes - 1) and each edge longer than one layer is split by dummy vertices,
// one on every layer it crosses, numbered after the nodes. Every link runs from a vertex on
// layer l to one on layer l + 1, so each vertex's neighbours are either above or below it.
// Ordering (LayerOrdering.h) permutes the layers; coordinates (LayerCoordinates.h) read them.
// Plain values; the stage that makes one owns it. Bodies: LayeredGraph.cpp
#ifndef ORLENTA_RENDER_PLACEMENT_LAYEREDGRAPH_H
#define ORLENTA_RENDER_PLACEMENT_LAYEREDGRAPH_H

#include <cstdint>
#include <vector>

#include "render/placement/PlacementGraph.h"

namespace orl::render {

struct LayeredGraph {
  uint32_t realNodes = 0;         // vertices below this are the graph's nodes, the others dummies
  std::vector<uint32_t> layerOf;  // by vertex
  std::vector<std::vector<uint32_t>> above;  // by vertex: ends of its links one layer up
  std::vector<std::vector<uint32_t>> below;  // by vertex: ends of its links one layer down
  // By layer, the vertices from left to right; slot[v] is v's index in layers[layerOf[v]].
  // Whoever permutes a layer updates slot with it.
  std::vector<std::vector<uint32_t>> layers;
  std::vector<uint32_t> slot;
  // By edge of the graph: the vertices it runs through from its upper end down (empty for a
  // loop); reversed[e] is true where that upper end is the edge's target.
  std::vector<std::vector<uint32_t>> chains;
  std::vector<bool> reversed;

  uint32_t vertices() const { return static_cast<uint32_t>(layerOf.size()); }
  bool isDummy(uint32_t v) const { return v >= realNodes; }
};

// graph with node n on layer[n], each edge e turned round where reversed[e], split by dummies.
// Every non-loop edge must then run from a lower layer number to a higher one. The layers'
// first order is breadth first from the vertices with nothing above them, in number order.
LayeredGraph buildLayeredGraph(const PlacementGraph& graph, const std::vector<uint32_t>& layer,
                               const std::vector<bool>& reversed);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_LAYEREDGRAPH_H
