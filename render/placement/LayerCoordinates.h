// render/placement/LayerCoordinates.h: the place of each vertex along its layer.
//
// Brandes and Koepf's method ("Fast and Simple Horizontal Coordinate Assignment"): four times,
// from the top or the bottom and from the left or the right, each vertex is aligned with a
// median neighbour on the layer before into a vertical block, and the blocks are packed as
// close as the spacing allows; a vertex's place is the mean of its two middle places of the
// four, once they are aligned to the narrowest. Dummies of one long edge share a block where no
// other block crosses it, so long edges run straight. Reads the caller's LayeredGraph and
// returns plain values. Bodies: LayerCoordinates.cpp
#ifndef ORLENTA_RENDER_PLACEMENT_LAYERCOORDINATES_H
#define ORLENTA_RENDER_PLACEMENT_LAYERCOORDINATES_H

#include <vector>

#include "render/placement/LayeredGraph.h"

namespace orl::render {

// By vertex: its place along its layer, growing left to right in each layer's order, with
// neighbours in a layer at least spacing apart (spacing > 0).
std::vector<double> layerCoordinates(const LayeredGraph& g, double spacing);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_LAYERCOORDINATES_H
