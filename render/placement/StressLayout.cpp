// render/placement/StressLayout.cpp: bodies of StressLayout.h.
//
// The edge length: EDGE_LENGTH, or with given nodes the median length of the edges between two
// of them (given positions may use any scale). The cell side is measured on all components once
// they are laid out, before their overlaps are removed and the free ones packed. A component with
// given nodes starts its free nodes in breadth-first order from the given ones, each at the mean
// of its neighbours placed before it, jittered; only free nodes then move, and the overlaps of
// all such components are removed together, since their nodes share one region of the plane.
// One generator, seeded from the request, serves the components in their order.
#include "render/placement/StressLayout.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "render/placement/CellOverlap.h"
#include "render/placement/ComponentPacking.h"
#include "render/placement/GraphDistances.h"
#include "render/placement/PivotMds.h"
#include "render/placement/SeededRandom.h"
#include "render/placement/StressDescent.h"
#include "render/placement/NodeSizing.h"

namespace orl::render {

namespace {

// What every component's layout shares.
struct LayoutContext {
  const PlacementRequest& request;
  double unit;
  std::mt19937_64 random;
};

bool isGiven(const PlacementRequest& request, uint32_t n) {
  return n < request.fixed.size() && n < request.given.size() && request.fixed[n];
}

double edgeLengthOf(const PlacementGraph& graph, const PlacementRequest& request) {
  std::vector<double> lengths;
  for (const auto& [a, b] : graph.edges)
    if (a != b && isGiven(request, a) && isGiven(request, b))
      lengths.push_back(std::hypot(request.given[a].x - request.given[b].x,
                                   request.given[a].y - request.given[b].y));
  if (lengths.empty()) return EDGE_LENGTH;
  std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
  const double median = lengths[lengths.size() / 2];
  return median > 0 && std::isfinite(median) ? median : EDGE_LENGTH;
}

// Free nodes at the mean of their neighbours placed before them, breadth first from the given.
void startAmongGiven(const Adjacency& graph, const std::vector<bool>& movable,
                     LayoutContext& context, std::vector<PlacementPoint>& points) {
  std::vector<bool> placed(graph.nodes());
  std::vector<uint32_t> queue;
  for (uint32_t v = 0; v < graph.nodes(); ++v)
    if (!movable[v]) placed[v] = true, queue.push_back(v);
  for (size_t head = 0; head < queue.size(); ++head)
    for (uint32_t e = graph.offsets[queue[head]]; e < graph.offsets[queue[head] + 1]; ++e) {
      const uint32_t v = graph.targets[e];
      if (placed[v]) continue;
      PlacementPoint mean;
      uint32_t count = 0;
      for (uint32_t f = graph.offsets[v]; f < graph.offsets[v + 1]; ++f)
        if (placed[graph.targets[f]]) {
          mean.x += points[graph.targets[f]].x, mean.y += points[graph.targets[f]].y;
          ++count;
        }
      const double jitter = 0.5 * context.unit;
      points[v] = {mean.x / count + jitter * (drawUnit(context.random) - 0.5),
                   mean.y / count + jitter * (drawUnit(context.random) - 0.5)};
      placed[v] = true;
      queue.push_back(v);
    }
}

void startAtRandom(LayoutContext& context, std::vector<PlacementPoint>& points) {
  const double side = std::sqrt(double(points.size())) * context.unit;
  for (PlacementPoint& p : points)
    p = {side * drawUnit(context.random), side * drawUnit(context.random)};
}

// One connected component laid out; movable is empty when no node is given.
void layOutComponent(const Adjacency& graph, const std::vector<bool>& movable,
                     LayoutContext& context, std::vector<PlacementPoint>& points) {
  const uint32_t n = graph.nodes();
  const unsigned threads = context.request.threads;
  if (n <= ALL_PAIRS_LIMIT) {
    if (movable.empty()) startAtRandom(context, points);
    else startAmongGiven(graph, movable, context, points);
    descendAllPairs(graph, context.unit, movable, context.random, threads, points);
    return;
  }
  const uint64_t budgetPivots = SPARSE_TERM_BUDGET / n;
  const uint32_t pivots = static_cast<uint32_t>(std::clamp<uint64_t>(
      budgetPivots, SPARSE_PIVOTS_AT_LEAST, SPARSE_PIVOTS));
  const PivotTerms terms = pivotTermsOf(graph, pivots, context.unit, context.random, threads);
  if (movable.empty()) points = pivotMdsStart(graph, terms, context.unit, context.random);
  else startAmongGiven(graph, movable, context, points);
  descendSparse(graph, terms, context.unit, movable, context.random, points);
}

// Turns points about their centroid so that their widest spread lies along x.
void turnWide(std::vector<PlacementPoint>& points) {
  if (points.size() < 2) return;
  double mx = 0, my = 0;
  for (const PlacementPoint& p : points) mx += p.x, my += p.y;
  mx /= points.size(), my /= points.size();
  double xx = 0, yy = 0, xy = 0;
  for (const PlacementPoint& p : points) {
    xx += (p.x - mx) * (p.x - mx), yy += (p.y - my) * (p.y - my), xy += (p.x - mx) * (p.y - my);
  }
  const double angle = 0.5 * std::atan2(2 * xy, xx - yy);
  const double c = std::cos(angle), s = std::sin(angle);
  for (PlacementPoint& p : points)
    p = {c * (p.x - mx) + s * (p.y - my), -s * (p.x - mx) + c * (p.y - my)};
}

// The nodes of each component, increasing, all in one array: component k's are
// members[start[k] .. start[k + 1]).
struct ComponentMembers {
  std::vector<uint32_t> start;
  std::vector<uint32_t> members;
};

ComponentMembers membersOf(const std::vector<uint32_t>& component, uint32_t count) {
  ComponentMembers split;
  split.start.assign(count + 1, 0);
  for (uint32_t c : component) ++split.start[c + 1];
  for (uint32_t k = 0; k < count; ++k) split.start[k + 1] += split.start[k];
  split.members.resize(component.size());
  std::vector<uint32_t> fill(split.start.begin(), split.start.end() - 1);
  for (uint32_t v = 0; v < component.size(); ++v) split.members[fill[component[v]]++] = v;
  return split;
}

// A free component's points cleared of overlaps and moved to a box with its corner at 0.
void finishFreeComponent(std::vector<PlacementPoint>& points, double side, PackedBox& box) {
  removeCellOverlaps(points, side, {});
  double left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
  for (const PlacementPoint& p : points) {
    left = std::min(left, p.x), bottom = std::min(bottom, p.y);
    right = std::max(right, p.x), top = std::max(top, p.y);
  }
  for (PlacementPoint& p : points) p = {p.x - left + side / 2, p.y - bottom + side / 2};
  box = {right - left + side, top - bottom + side};
}

// The cell side: NODE_SIZE_PER_GAP of the median distance from a node to its nearest other,
// within CELL_SIDE_LEAST and CELL_SIDE_MOST of the edge length. Components are measured side by
// side, far enough apart not to be each other's nearest.
double cellSideOf(const std::vector<std::vector<PlacementPoint>>& components, double unit) {
  std::vector<PicturePoint> centres;
  double shift = 0;
  for (const std::vector<PlacementPoint>& points : components) {
    double left = INFINITY, right = -INFINITY;
    for (const PlacementPoint& p : points) left = std::min(left, p.x), right = std::max(right, p.x);
    for (const PlacementPoint& p : points) centres.push_back({p.x - left + shift, p.y});
    shift += right - left + 2 * unit;
  }
  const double gap = medianNearestDistance(centres);
  const double side = gap > 0 ? NODE_SIZE_PER_GAP * gap : CELL_SIDE_MOST * unit;
  return std::clamp(side, CELL_SIDE_LEAST * unit, CELL_SIDE_MOST * unit);
}

}  // namespace

Placement stressLayout(const PlacementGraph& graph, const PlacementRequest& request) {
  Placement placement;
  placement.positions.resize(graph.nodes);
  if (graph.nodes == 0) return placement;
  LayoutContext context{request, edgeLengthOf(graph, request), std::mt19937_64(request.seed)};
  const Adjacency whole = undirectedAdjacency(graph.nodes, graph.edges);
  uint32_t count = 0;
  const std::vector<uint32_t> component = componentsOf(whole, count);
  const ComponentMembers split = membersOf(component, count);

  std::vector<PlacementPoint> anchoredPoints;  // nodes of components with given nodes
  std::vector<uint32_t> anchoredNodes;
  std::vector<bool> anchoredFixed;
  std::vector<std::vector<PlacementPoint>> freePoints;
  std::vector<uint32_t> freeComponents;
  for (uint32_t k = 0; k < count; ++k) {
    const std::vector<uint32_t> members(split.members.begin() + split.start[k],
                                        split.members.begin() + split.start[k + 1]);
    std::vector<bool> movable(members.size());
    bool anyGiven = false;
    for (size_t m = 0; m < members.size(); ++m) {
      movable[m] = !isGiven(request, members[m]);
      anyGiven = anyGiven || !movable[m];
    }
    std::vector<PlacementPoint> points(members.size());
    for (size_t m = 0; m < members.size(); ++m)
      if (!movable[m]) points[m] = request.given[members[m]];
    if (members.size() > 1) {
      const Adjacency sub = count == 1 ? whole : inducedAdjacency(whole, members);
      layOutComponent(sub, anyGiven ? movable : std::vector<bool>{}, context, points);
    }
    if (!anyGiven) {
      turnWide(points);
      freePoints.push_back(std::move(points));
      freeComponents.push_back(k);
      continue;
    }
    for (size_t m = 0; m < members.size(); ++m) {
      anchoredNodes.push_back(members[m]);
      anchoredPoints.push_back(points[m]);
      anchoredFixed.push_back(!movable[m]);
    }
  }
  std::vector<std::vector<PlacementPoint>> measured = freePoints;
  measured.push_back(anchoredPoints);
  const double side = cellSideOf(measured, context.unit);
  placement.cellSide = side;
  std::vector<PackedBox> boxes(freePoints.size());
  for (size_t f = 0; f < freePoints.size(); ++f) finishFreeComponent(freePoints[f], side, boxes[f]);

  PlacementPoint origin;
  if (!anchoredNodes.empty()) {
    removeCellOverlaps(anchoredPoints, side, anchoredFixed);
    double right = -INFINITY, bottom = INFINITY;
    for (size_t a = 0; a < anchoredNodes.size(); ++a) {
      placement.positions[anchoredNodes[a]] = anchoredPoints[a];
      right = std::max(right, anchoredPoints[a].x), bottom = std::min(bottom, anchoredPoints[a].y);
    }
    origin = {right + side / 2 + context.unit, bottom - side / 2};
  }
  const std::vector<PlacementPoint> corners = packBoxes(boxes, context.unit);
  for (size_t f = 0; f < freeComponents.size(); ++f) {
    const uint32_t k = freeComponents[f];
    for (uint32_t m = split.start[k]; m < split.start[k + 1]; ++m) {
      const PlacementPoint& p = freePoints[f][m - split.start[k]];
      placement.positions[split.members[m]] = {origin.x + corners[f].x + p.x,
                                               origin.y + corners[f].y + p.y};
    }
  }
  return placement;
}

}  // namespace orl::render
