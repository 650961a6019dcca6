// render/placement/PivotMds.h: a start for the sparse descent, from the pivots' hop counts alone.
//
// Pivot multidimensional scaling (Brandes and Pich): the squared pivot distances, centred by row
// and column, form a nodes x pivots matrix C; the two leading eigenvectors of C^T C, a small
// pivots x pivots matrix, give each node its two coordinates as its row of C times them. The
// drawing is scaled so that edges are unit long on average, and jittered by a hundredth of unit
// so that no two nodes start at one place. Time nodes times pivots squared, with at most
// MDS_PIVOTS pivots; no nodes x pivots matrix is kept. Bodies: PivotMds.cpp
#ifndef ORLENTA_RENDER_PLACEMENT_PIVOTMDS_H
#define ORLENTA_RENDER_PLACEMENT_PIVOTMDS_H

#include <random>
#include <vector>

#include "render/placement/GraphDistances.h"
#include "render/placement/PlacementGraph.h"
#include "render/placement/StressDescent.h"

namespace orl::render {

// Pivots beyond these many add little to a starting drawing.
inline constexpr uint32_t MDS_PIVOTS = 50;

// Positions for graph's nodes (connected) from the first MDS_PIVOTS of terms' pivots.
std::vector<PlacementPoint> pivotMdsStart(const Adjacency& graph, const PivotTerms& terms,
                                          double unit, std::mt19937_64& random);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_PIVOTMDS_H
