// render/placement/LayerAssignment.h: which edges turn round, and the layer of every node.
//
// Cycles are broken by the greedy order of Eades, Lin and Smyth: sinks go to its end, sources
// to its front, and where there is neither, the node with the most outgoing over incoming edges
// goes to the front; an edge that points backwards in the order is reversed. A graph without
// cycles keeps every edge. Layers: longest paths from the sources, shortened by local moves, then
// network simplex for the least total edge length. Loops are skipped throughout. Plain values;
// the caller owns them.
// Bodies: LayerAssignment.cpp
#ifndef ORLENTA_RENDER_PLACEMENT_LAYERASSIGNMENT_H
#define ORLENTA_RENDER_PLACEMENT_LAYERASSIGNMENT_H

#include <cstdint>
#include <vector>

#include "render/placement/PlacementGraph.h"

namespace orl::render {

// By edge: true where the edge is to be laid out from its target to its source.
std::vector<bool> edgesToReverse(const PlacementGraph& graph);

// By node: its layer, 0 at the top, so that every non-loop edge (turned round where reversed
// says) runs from a lower layer number to a higher one; the lowest layer used is 0.
std::vector<uint32_t> assignLayers(const PlacementGraph& graph, const std::vector<bool>& reversed);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_LAYERASSIGNMENT_H
