// render/placement/StressMeasure.h: how well a drawing's distances follow hop counts, as a number.
//
// Normalised stress at the best scale: over the pairs measured, with dij the hop count, xij the
// distance in the plane and w = dij^-2, the scale s that minimises sum w (s xij - dij)^2, and that
// sum divided by the number of pairs (which, with these weights, is also sum w dij^2). 0 for a
// drawing whose distances are the hop counts times one factor; unaffected by the drawing's scale.
// Pairs no path joins are left out. For the layouts' tests and benchmarks. Bodies: StressMeasure.cpp
#ifndef ORLENTA_RENDER_PLACEMENT_STRESSMEASURE_H
#define ORLENTA_RENDER_PLACEMENT_STRESSMEASURE_H

#include <cstdint>
#include <vector>

#include "render/placement/GraphDistances.h"
#include "render/placement/PlacementGraph.h"

namespace orl::render {

struct StressFigure {
  double stress = 0;   // normalised, at the best scale
  double scale = 0;    // the best scale s
  uint64_t pairs = 0;  // pairs measured
};

// Every unordered pair when sources is empty; else the pairs from each source to every other node.
StressFigure normalisedStress(const Adjacency& graph, const std::vector<PlacementPoint>& points,
                              const std::vector<uint32_t>& sources, unsigned threads);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLACEMENT_STRESSMEASURE_H
