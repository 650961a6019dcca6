// render/placement/ComponentPacking.h: boxes set side by side in rows, none overlapping another.
//
// Shelf packing: the boxes, tallest first, are laid left to right in rows (shelves) no wider than
// about the square root of their total area (or the widest box), each shelf as tall as its first
// box and gap above the one before; boxes in a row are gap apart. Used to set a graph's
// components beside each other after each was laid out on its own. Plain values; the caller owns
// them. Bodies: ComponentPacking.cpp
#ifndef ORLENTA_RENDER_PLACEMENT_COMPONENTPACKING_H
#define ORLENTA_RENDER_PLACEMENT_COMPONENTPACKING_H

#include <vector>

#include "render/placement/PlacementGraph.h"

namespace orl::render {

struct PackedBox {
  double width = 0;   // at least 0
  double height = 0;  // at least 0
};

// The lower left corner of each box, by box, all at x and y of at least 0.
std::vector<PlacementPoint> packBoxes(const std::vector<PackedBox>& boxes, double gap);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_COMPONENTPACKING_H
