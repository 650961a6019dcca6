// render/placement/ComponentPacking.cpp: bodies of ComponentPacking.h.
//
// Shelves are filled from the bottom up; equal heights keep the boxes' own order, so the packing
// is a function of the boxes alone.
#include "render/placement/ComponentPacking.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orl::render {

std::vector<PlacementPoint> packBoxes(const std::vector<PackedBox>& boxes, double gap) {
  std::vector<size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return boxes[a].height > boxes[b].height; });
  double area = 0, widest = 0;
  for (const PackedBox& box : boxes) {
    area += (box.width + gap) * (box.height + gap);
    widest = std::max(widest, box.width);
  }
  const double shelfWidth = std::max(widest, std::sqrt(area));
  std::vector<PlacementPoint> corners(boxes.size());
  double x = 0, shelfBottom = 0, shelfHeight = 0;
  for (size_t k : order) {
    if (x > 0 && x + boxes[k].width > shelfWidth) {
      shelfBottom += shelfHeight + gap;
      x = 0;
      shelfHeight = 0;
    }
    corners[k] = {x, shelfBottom};
    shelfHeight = std::max(shelfHeight, boxes[k].height);
    x += boxes[k].width + gap;
  }
  return corners;
}

}  // namespace orl::render
