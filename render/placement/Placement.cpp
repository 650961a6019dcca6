// render/placement/Placement.cpp: bodies of Placement.h.
#include "render/placement/Placement.h"

#include <unordered_map>

#include "host/core/DoubleProperty.h"
#include "render/CoordProperty.h"
#include "render/ViewProperties.h"
#include "render/placement/LayeredLayout.h"
#include "render/placement/StressLayout.h"

namespace orl::render {

namespace {

// Whether every edge of graph is drawn with an arrowhead at its target: a directed graph.
bool everyEdgeDirected(const Graph& graph) {
  if (graph.numberOfEdges() == 0) return false;
  const auto* arrows = dynamic_cast<const DoubleProperty*>(graph.findProperty(TARGET_ARROW_NAME));
  if (arrows == nullptr) return false;
  for (edge e : graph.edgeList())
    if (!(arrows->getEdgeValue(e) > 0)) return false;
  return true;
}

RankDirection rankDirectionOf(RenderOptions::RankDirection direction) {
  switch (direction) {
    case RenderOptions::RankDirection::LeftToRight:
      return RankDirection::LeftToRight;
    case RenderOptions::RankDirection::BottomToTop:
      return RankDirection::BottomToTop;
    case RenderOptions::RankDirection::RightToLeft:
      return RankDirection::RightToLeft;
    case RenderOptions::RankDirection::TopToBottom:
      break;
  }
  return RankDirection::TopToBottom;
}

}  // namespace

PlacementGraph placementGraphOf(const Graph& graph) {
  PlacementGraph shape;
  std::unordered_map<unsigned int, uint32_t> index;
  index.reserve(graph.numberOfNodes());
  for (node n : graph.nodeList()) index.emplace(n.id, shape.nodes++);
  shape.edges.reserve(graph.numberOfEdges());
  for (edge e : graph.edgeList())
    shape.edges.emplace_back(index.at(graph.source(e).id), index.at(graph.target(e).id));
  return shape;
}

RenderOptions::Layout chosenLayout(const Graph& graph, const PlacementGraph& shape,
                                   RenderOptions::Layout asked) {
  if (asked != RenderOptions::Layout::Auto) return asked;
  const bool layered = shape.nodes <= AUTO_LAYERED_MAX_NODES && everyEdgeDirected(graph) &&
                       isAcyclic(shape);
  return layered ? RenderOptions::Layout::Layered : RenderOptions::Layout::Stress;
}

bool placeNodesWithoutPositions(Graph& graph, const RenderOptions& options) {
  if (options.layout == RenderOptions::Layout::None || graph.numberOfNodes() == 0 ||
      graph.hasProperty(LAYOUT_NAME))
    return false;
  const PlacementGraph shape = placementGraphOf(graph);
  PlacementRequest request;
  request.seed = options.seed;
  const Placement placed =
      chosenLayout(graph, shape, options.layout) == RenderOptions::Layout::Layered
          ? layeredLayout(shape, request, rankDirectionOf(options.rankDirection))
          : stressLayout(shape, request);
  auto* layouts = graph.getLocalProperty<CoordProperty>(LAYOUT_NAME);
  const bool sized = graph.hasProperty(SIZE_NAME) || options.nodeSize > 0 || !(placed.cellSide > 0);
  CoordProperty* sizes = sized ? nullptr : graph.getLocalProperty<CoordProperty>(SIZE_NAME);
  if (sizes != nullptr) {
    const float side = static_cast<float>(placed.cellSide);
    sizes->setAllNodeValue(Size(side, side, 1.f));
  }
  uint32_t i = 0;
  for (node n : graph.nodeList()) {
    const PlacementPoint& p = placed.positions[i++];
    layouts->setNodeValue(n, Coord(static_cast<float>(p.x), static_cast<float>(p.y), 0.f));
  }
  return true;
}

}  // namespace orl::render
