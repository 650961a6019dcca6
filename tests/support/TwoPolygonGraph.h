// tests/support/TwoPolygonGraph.h: the small graph a program draws through the render library:
// a red square at (-2, 0) and a blue triangle at (2, 0), both 2 x 2 units, joined by an edge.
// Shared by the suites that draw it as pixels and record it as a vector picture. Header-only.
#ifndef ORLENTA_TESTS_SUPPORT_TWOPOLYGONGRAPH_H
#define ORLENTA_TESTS_SUPPORT_TWOPOLYGONGRAPH_H

#include <memory>

#include "host/core/ColorProperty.h"
#include "host/core/CoordVectorProperty.h"
#include "host/core/Graph.h"
#include "render/CoordProperty.h"

namespace orl::render {

inline const Color SQUARE_RED(230, 25, 75, 255);
inline const Color TRIANGLE_BLUE(0, 130, 200, 255);

inline std::unique_ptr<Graph> twoPolygons() {
  std::unique_ptr<Graph> graph(newGraph());
  const node square = graph->addNode();
  const node triangle = graph->addNode();
  graph->addEdge(square, triangle);
  auto* shapes = graph->getLocalProperty<CoordVectorProperty>("viewCoords");
  shapes->setNodeValue(square, {Coord(0, 0, 0), Coord(1, 0, 0), Coord(1, 1, 0), Coord(0, 1, 0)});
  shapes->setNodeValue(triangle, {Coord(0, 0, 0), Coord(1, 0, 0), Coord(0.5f, 1, 0)});
  auto* layout = graph->getLocalProperty<CoordProperty>("viewLayout");
  layout->setNodeValue(square, Coord(-2, 0, 0));
  layout->setNodeValue(triangle, Coord(2, 0, 0));
  graph->getLocalProperty<CoordProperty>("viewSize")->setAllNodeValue(Size(2, 2, 1));
  auto* fill = graph->getLocalProperty<ColorProperty>("viewColor");
  fill->setNodeValue(square, SQUARE_RED);
  fill->setNodeValue(triangle, TRIANGLE_BLUE);
  return graph;
}

}  // namespace orl::render

#endif  // ORLENTA_TESTS_SUPPORT_TWOPOLYGONGRAPH_H
