// render/placement/Placement.h: the graph's nodes placed by a layout, when none has a position.
//
// placeNodesWithoutPositions is the one call the rest of the library makes into render/placement:
// for a graph where no node has a "viewLayout" and options.layout asks for a layout, it hands the
// graph's shape (PlacementGraph.h) to the stress layout (StressLayout.h) or the layered one
// (LayeredLayout.h), as the options and the graph say, and writes the positions back as
// "viewLayout", and cells that overlap no other as "viewSize" where the graph gives no sizes and
// options.nodeSize is 0. Where some nodes have a position and others none (a position whose x
// or y is not finite: a graph file's nodes without one get the position at infinity), the others are placed near
// their neighbours by the stress layout, the given ones kept, with one warning on orl::warning()
// that counts them. A graph whose every node has a position, an empty graph and Layout::None
// are left alone.
// Bodies: Placement.cpp
#ifndef ORLENTA_RENDER_PLACEMENT_PLACEMENT_H
#define ORLENTA_RENDER_PLACEMENT_PLACEMENT_H

#include "host/core/Graph.h"
#include "render/RenderOptions.h"
#include "render/placement/PlacementGraph.h"

namespace orl::render {

// The layout Layout::Auto, or the one asked for, chooses for graph: Stress or Layered (None
// stays None).
RenderOptions::Layout chosenLayout(const Graph& graph, const PlacementGraph& shape,
                                   RenderOptions::Layout asked);

// graph's nodes and edges as a layout sees them, nodes numbered in the graph's order.
PlacementGraph placementGraphOf(const Graph& graph);

// Places the nodes as the header's note says. True when it placed them.
bool placeNodesWithoutPositions(Graph& graph, const RenderOptions& options);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_PLACEMENT_H
