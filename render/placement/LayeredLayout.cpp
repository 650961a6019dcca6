// render/placement/LayeredLayout.cpp: components split off, laid out in a plane of layers and
// places along them, set side by side and turned to the asked direction.
//
// In that plane a vertex has (along, layer); components follow each other along the layers,
// LAYER_NODE_SPACING apart, so two of them never share an along place. The turn happens last,
// on nodes and bends alike.
#include "render/placement/LayeredLayout.h"

#include <algorithm>
#include <numeric>

#include "render/placement/LayerAssignment.h"
#include "render/placement/LayerCoordinates.h"
#include "render/placement/LayerOrdering.h"
#include "render/placement/LayeredGraph.h"

namespace orl::render {

namespace {

// One weakly connected component: its nodes (ascending) and edges (in the graph's order),
// as a graph of its own numbered in that order.
struct Component {
  std::vector<uint32_t> nodes;
  std::vector<size_t> edges;
  PlacementGraph graph;
};

uint32_t findRoot(std::vector<uint32_t>& parent, uint32_t v) {
  while (parent[v] != v) v = parent[v] = parent[parent[v]];
  return v;
}

std::vector<Component> componentsOf(const PlacementGraph& graph) {
  std::vector<uint32_t> parent(graph.nodes);
  std::iota(parent.begin(), parent.end(), 0u);
  for (const auto& [a, b] : graph.edges) {
    const uint32_t ra = findRoot(parent, a);
    const uint32_t rb = findRoot(parent, b);
    if (ra != rb) parent[std::max(ra, rb)] = std::min(ra, rb);
  }
  std::vector<uint32_t> index(graph.nodes);  // by root: its component; by node: its local number
  std::vector<uint32_t> local(graph.nodes);
  std::vector<Component> components;
  for (uint32_t v = 0; v < graph.nodes; ++v) {
    const uint32_t r = findRoot(parent, v);
    if (r == v) index[v] = static_cast<uint32_t>(components.size()), components.emplace_back();
    Component& c = components[index[r]];
    local[v] = static_cast<uint32_t>(c.nodes.size());
    c.nodes.push_back(v);
  }
  for (size_t e = 0; e < graph.edges.size(); ++e) {
    const auto [a, b] = graph.edges[e];
    Component& c = components[index[findRoot(parent, a)]];
    c.edges.push_back(e);
    c.graph.edges.emplace_back(local[a], local[b]);
  }
  for (Component& c : components) c.graph.nodes = static_cast<uint32_t>(c.nodes.size());
  return components;
}

// A point of the plane of layers turned to direction.
PlacementPoint turned(double along, uint32_t layer, RankDirection direction) {
  const double depth = layer * EDGE_LENGTH;
  switch (direction) {
    case RankDirection::TopToBottom:
      return {along, -depth};
    case RankDirection::BottomToTop:
      return {along, depth};
    case RankDirection::LeftToRight:
      return {depth, -along};
    case RankDirection::RightToLeft:
      return {-depth, -along};
  }
  return {along, -depth};
}

// Lays out c at along places from start on; returns the along place just past its last vertex.
double layOutComponent(const Component& c, uint64_t seed, RankDirection direction, double start,
                       Placement& placement, std::vector<std::vector<PlacementPoint>>* bends) {
  const std::vector<bool> reversed = edgesToReverse(c.graph);
  LayeredGraph g = buildLayeredGraph(c.graph, assignLayers(c.graph, reversed), reversed);
  orderLayers(g, seed);
  std::vector<double> along = layerCoordinates(g, LAYER_NODE_SPACING);
  const auto [low, high] = std::minmax_element(along.begin(), along.end());
  const double shift = start - *low;
  const double end = *high + shift;
  for (double& a : along) a += shift;
  for (uint32_t v = 0; v < c.graph.nodes; ++v)
    placement.positions[c.nodes[v]] = turned(along[v], g.layerOf[v], direction);
  if (bends == nullptr) return end;
  for (size_t k = 0; k < c.edges.size(); ++k) {
    const std::vector<uint32_t>& chain = g.chains[k];
    std::vector<PlacementPoint>& points = (*bends)[c.edges[k]];
    for (size_t i = 1; i + 1 < chain.size(); ++i)
      points.push_back(turned(along[chain[i]], g.layerOf[chain[i]], direction));
    if (g.reversed[k]) std::reverse(points.begin(), points.end());
  }
  return end;
}

}  // namespace

Placement layeredLayout(const PlacementGraph& graph, const PlacementRequest& request,
                        RankDirection direction, std::vector<std::vector<PlacementPoint>>* bends) {
  Placement placement;
  placement.positions.assign(graph.nodes, {});
  placement.cellSide = LAYERED_CELL_SIDE;
  if (bends != nullptr) bends->assign(graph.edges.size(), {});
  double start = 0;
  for (const Component& c : componentsOf(graph))
    start =
        layOutComponent(c, request.seed, direction, start, placement, bends) + LAYER_NODE_SPACING;
  return placement;
}

bool isAcyclic(const PlacementGraph& graph) {
  std::vector<std::vector<uint32_t>> out(graph.nodes);
  std::vector<size_t> waiting(graph.nodes, 0);
  for (const auto& [a, b] : graph.edges)
    if (a != b) out[a].push_back(b), ++waiting[b];
  std::vector<uint32_t> ready;
  for (uint32_t v = 0; v < graph.nodes; ++v)
    if (waiting[v] == 0) ready.push_back(v);
  size_t done = 0;
  while (!ready.empty()) {
    const uint32_t v = ready.back();
    ready.pop_back();
    ++done;
    for (uint32_t w : out[v])
      if (--waiting[w] == 0) ready.push_back(w);
  }
  return done == graph.nodes;
}

}  // namespace orl::render
