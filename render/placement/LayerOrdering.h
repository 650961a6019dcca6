// render/placement/LayerOrdering.h: the vertices of each layer ordered for few edge crossings.
//
// orderLayers sweeps down and up the layers, sorting each by the weighted median of its
// neighbours' places on the layer just swept, and after every sweep swaps neighbours in a layer
// where that removes crossings (transposition). It starts from the layers' first order and from a
// few seeded shuffles of it, and keeps the order with the fewest crossings it met. The crossings
// between two layers are counted by inversions in O(E log V) (Barth, Juenger and Mutzel).
// Works in place on the caller's LayeredGraph. Bodies: LayerOrdering.cpp
#ifndef ORLENTA_RENDER_PLACEMENT_LAYERORDERING_H
#define ORLENTA_RENDER_PLACEMENT_LAYERORDERING_H

#include <cstdint>

#include "render/placement/LayeredGraph.h"

namespace orl::render {

// The number of pairs of links that cross, over all pairs of neighbouring layers.
uint64_t layerCrossings(const LayeredGraph& g);

// Reorders g.layers (and g.slot) as the header's note says; the same g and seed give the same
// order.
void orderLayers(LayeredGraph& g, uint64_t seed);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_LAYERORDERING_H
