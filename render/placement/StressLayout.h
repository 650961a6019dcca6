// render/placement/StressLayout.h: nodes placed so that distances in the plane follow hop counts.
//
// stressLayout lays each connected component out on its own by stochastic gradient descent on
// stress (StressDescent.h), every edge read both ways and EDGE_LENGTH long: a component of up to
// ALL_PAIRS_LIMIT nodes with the terms of all its pairs from a random start, a larger one with
// neighbour and pivot terms from a pivot MDS start (PivotMds.h), so a million nodes take seconds.
// Components without fixed nodes are turned to lie wide, cleared of cell overlaps and packed side
// by side in shelves, a gap of one edge length apart (ComponentPacking.h); components with fixed nodes stay where those put them,
// with the packed ones to their right. Given nodes keep their positions exactly; their edges set
// the length the others are laid out at. The result depends on the graph and the seed only, not
// on the number of threads (used for hop counts). Bodies: StressLayout.cpp
#ifndef ORLENTA_RENDER_PLACEMENT_STRESSLAYOUT_H
#define ORLENTA_RENDER_PLACEMENT_STRESSLAYOUT_H

#include <cstdint>

#include "render/placement/PlacementGraph.h"

namespace orl::render {

// Components up to this many nodes take every pair's term (memory 16 bytes a pair).
inline constexpr uint32_t ALL_PAIRS_LIMIT = 3000;
// The pivots of a larger component, fewer beyond SPARSE_TERM_BUDGET nodes times pivots.
inline constexpr uint32_t SPARSE_PIVOTS = 200;
inline constexpr uint64_t SPARSE_TERM_BUDGET = 60000000;
inline constexpr uint32_t SPARSE_PIVOTS_AT_LEAST = 40;
// The cell side is NODE_SIZE_PER_GAP (NodeSizing.h) of the median gap from a node to its nearest
// other, as the layout leaves it, but at least CELL_SIDE_LEAST and at most CELL_SIDE_MOST of the
// edge length; overlaps of cells of that side are then pushed apart (CellOverlap.h).
inline constexpr double CELL_SIDE_LEAST = 0.05;
inline constexpr double CELL_SIDE_MOST = 0.3;

Placement stressLayout(const PlacementGraph& graph, const PlacementRequest& request);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_STRESSLAYOUT_H
