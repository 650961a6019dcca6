// tests/render/prepare/PreparedGraphTest.cpp: a graph made ready to draw: every property the
// drawing and the glyph read exists once it is prepared, so that the bands only read the graph;
// nodes get their shape and cell, and a graph without positions its layout when asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/core/CoordVectorProperty.h"
#include "render/CoordProperty.h"
#include "render/ViewProperties.h"
#include "render/input/NamedShapes.h"
#include "render/prepare/PreparedGraph.h"

namespace orl::render {
namespace {

TEST(PreparedGraph, MakesWhatTheDrawingReadsAndGivesEveryNodeItsShapeAndCell) {
  std::unique_ptr<Graph> graph(newGraph());
  const node a = graph->addNode(), b = graph->addNode();
  graph->addEdge(a, b);
  auto* layouts = graph->getLocalProperty<CoordProperty>(LAYOUT_NAME);
  layouts->setNodeValue(a, Coord(-1, 0, 0));
  layouts->setNodeValue(b, Coord(3, 2, 0));
  RenderOptions options;
  options.nodeSize = 0.5;
  PreparedGraph prepared;
  std::string error;
  ASSERT_TRUE(prepareGraph(*graph, options, prepared, error)) << error;
  for (const char* name : {BORDER_WIDTH_NAME, COLOR_NAME, BORDER_COLOR_NAME, TEXTURE_NAME, COORDS_NAME})
    EXPECT_TRUE(graph->hasProperty(name)) << name;
  std::vector<Coord> circle;
  ASSERT_TRUE(namedShape("circle", circle));
  const auto* coords = dynamic_cast<const CoordVectorProperty*>(graph->findProperty(COORDS_NAME));
  ASSERT_NE(nullptr, coords);
  EXPECT_EQ(circle, coords->getNodeValue(a));
  EXPECT_EQ(circle, coords->getNodeValue(b));
  ASSERT_EQ(2u, prepared.placements.size());
  EXPECT_EQ(Coord(3, 2, 0), prepared.placements[b.id].position);
  EXPECT_EQ(Size(0.5f, 0.5f, 1.f), prepared.placements[b.id].size);
  ASSERT_NE(nullptr, prepared.inputData);
  EXPECT_EQ(graph.get(), prepared.graph);
}

TEST(PreparedGraph, LaysOutAGraphWithoutPositionsOnlyWhenAsked) {
  for (const RenderOptions::Layout layout : {RenderOptions::Layout::None, RenderOptions::Layout::Auto}) {
    std::unique_ptr<Graph> graph(newGraph());
    graph->addEdge(graph->addNode(), graph->addNode());
    RenderOptions options;
    options.layout = layout;
    PreparedGraph prepared;
    std::string error;
    ASSERT_TRUE(prepareGraph(*graph, options, prepared, error)) << error;
    const bool laidOut = layout != RenderOptions::Layout::None;
    EXPECT_EQ(laidOut, graph->hasProperty(LAYOUT_NAME));
    EXPECT_EQ(laidOut, prepared.placements[0].position != prepared.placements[1].position);
  }
}

}  // namespace
}  // namespace orl::render
