// render/placement/NodeSizing.h: a node size that suits the layout, for files that give none.
//
// Layouts such as a spring layout place nodes at arbitrary scale: a cell of one unit may be as
// wide as the whole drawing or a hundredth of the gap between two nodes. The typical gap is the
// median of the distances from each node centre to its nearest neighbour; a cell of
// NODE_SIZE_PER_GAP of it leaves room between neighbours for edges and is large enough to see.
// Nearest neighbours are found on a uniform grid of about one centre per cell, in time close to
// linear in the number of nodes; centres at one place count as one. Bodies: NodeSizing.cpp
#ifndef ORLENTA_RENDER_PLACEMENT_NODESIZING_H
#define ORLENTA_RENDER_PLACEMENT_NODESIZING_H

#include <vector>

#include "host/gl/PicturePoint.h"

namespace orl::render {

inline constexpr double NODE_SIZE_PER_GAP = 0.6;

// The median distance from each distinct centre to its nearest other; 0 when there are fewer
// than two distinct centres. Centres that are not finite are left out.
double medianNearestDistance(const std::vector<PicturePoint>& centres);

// The side of a node's cell for a layout of these centres: NODE_SIZE_PER_GAP of the median
// nearest distance, or 1 (the host's default size) when the centres give no distance.
double layoutNodeSize(const std::vector<PicturePoint>& centres);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_NODESIZING_H
