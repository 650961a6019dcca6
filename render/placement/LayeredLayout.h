// render/placement/LayeredLayout.h: a layered (hierarchical) drawing of a directed graph.
//
// layeredLayout puts the nodes on layers EDGE_LENGTH apart so that edges point one way: cycles
// broken by turning few edges round, layers kept short, long edges split by dummy points, each
// layer ordered for few crossings and placed so that long edges run straight (the stages:
// LayerAssignment.h, LayeredGraph.h, LayerOrdering.h, LayerCoordinates.h). Each weakly connected
// component is laid out alone and they stand side by side along the layers, in the order of
// their lowest node. Loops are ignored; given positions (PlacementRequest::fixed) are not read.
// Plain values; the caller owns them. Bodies: LayeredLayout.cpp
#ifndef ORLENTA_RENDER_PLACEMENT_LAYEREDLAYOUT_H
#define ORLENTA_RENDER_PLACEMENT_LAYEREDLAYOUT_H

#include <vector>

#include "render/placement/PlacementGraph.h"

namespace orl::render {

// Where layer 0 lies and which way the edges point. Layout y is up: TopToBottom puts layer 0 at
// the largest y and layer k at y = -k * EDGE_LENGTH; LeftToRight puts layer k at
// x = k * EDGE_LENGTH, the first of a layer's order at the largest y.
enum class RankDirection { TopToBottom, LeftToRight, BottomToTop, RightToLeft };

// The least distance between two neighbours in a layer (nodes or dummy points), and the cell
// side the layout hands back: cells never overlap, within a layer or across layers.
inline constexpr double LAYER_NODE_SPACING = EDGE_LENGTH * 0.6;
inline constexpr double LAYERED_CELL_SIDE = EDGE_LENGTH * 0.5;

// The positions (by node) and cell side of the layered drawing; the same graph and seed give
// the same placement. When bends is given it receives, by edge in the graph's order, the
// dummy points the edge runs through from its source to its target (empty for an edge between
// neighbouring layers and for a loop).
Placement layeredLayout(const PlacementGraph& graph, const PlacementRequest& request,
                        RankDirection direction,
                        std::vector<std::vector<PlacementPoint>>* bends = nullptr);

// True when the graph has no directed cycle other than loops.
bool isAcyclic(const PlacementGraph& graph);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_LAYEREDLAYOUT_H
