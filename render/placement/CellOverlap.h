// render/placement/CellOverlap.h: square cells around placed nodes, counted and pushed apart.
//
// Two nodes' cells of side s overlap when their centres are less than s apart in both x and y.
// removeCellOverlaps runs passes over the nodes; in each, every overlapping pair is pushed apart
// along the line between its centres until the cells just touch, each node half the way (or the
// movable one all of it; two fixed nodes are left as they are). Pairs are found through a uniform
// grid, so a pass costs time linear in the nodes when cells are spread out. The caller owns the
// points. Bodies: CellOverlap.cpp
#ifndef ORLENTA_RENDER_PLACEMENT_CELLOVERLAP_H
#define ORLENTA_RENDER_PLACEMENT_CELLOVERLAP_H

#include <cstdint>
#include <vector>

#include "render/placement/PlacementGraph.h"

namespace orl::render {

inline constexpr unsigned OVERLAP_PASSES = 60;

// The number of unordered node pairs whose cells of side overlap.
uint64_t overlappingCellPairs(const std::vector<PlacementPoint>& points, double side);

// Pushes overlapping cells apart for up to OVERLAP_PASSES passes or until a pass finds none;
// nodes where fixed is true (fixed may be empty: none) do not move. Returns the pairs that still
// overlap after the last pass.
uint64_t removeCellOverlaps(std::vector<PlacementPoint>& points, double side,
                            const std::vector<bool>& fixed);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_CELLOVERLAP_H
