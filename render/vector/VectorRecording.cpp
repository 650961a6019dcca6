// render/vector/VectorRecording.cpp: recordGraph of Render.h, the vector twin of drawGraph.
//
// The graph is drawn as a band draws it (drawRows: the same fitted picture, view, cells and
// glyph calls), in one small context whose pixels are never drawn: the polygon entity records
// each polygon instead (host/gl/PolygonRecorder.h). The edges as laid out for the PNG (lines cut
// at the outlines, arrowheads, arcs and loops, in picture pixels) come before the polygons, the
// labels after them, as drawn.
#include <cmath>
#include <memory>
#include <utility>

#include "host/core/DoubleProperty.h"
#include "host/gl/GlGraphInputData.h"
#include "host/gl/OffscreenContext.h"
#include "host/gl/PolygonRecorder.h"
#include "render/input/GraphmlGraph.h"
#include "render/Plugins.h"
#include "render/Render.h"
#include "render/scene/SceneRenderer.h"

namespace orl::render {
bool recordGraph(Graph& graph, const RenderOptions& asked, VectorScene& scene, std::string& error,
                 const DrawingProgress& progress) {
  if (!checkOptions(asked, error)) return false;
  RenderOptions options;
  if (!fitOptions(graph, asked, options, error)) return false;
  OffscreenContext context(1, 1);  // for the matrices only
  if (!context.ok()) {
    error = context.error();
    return false;
  }
  giveNodesShapes(graph, options);
  GlGraphInputData inputData(&graph);
  // As the bands do: the glyph would make the outline widths on its first node.
  if (!graph.hasProperty(BORDER_WIDTH_NAME))
    graph.getLocalProperty<DoubleProperty>(BORDER_WIDTH_NAME);
  std::unique_ptr<Glyph> glyph = createGlyph(options.glyphName, &inputData, error);
  if (!glyph) return false;
  const Scene drawnScene = sceneOf(graph, options);
  SceneDrawing drawing;
  if (!prepareDrawing(drawnScene, *glyph, options, drawing, error)) return false;

  VectorScene recorded;
  recorded.width = drawing.width;
  recorded.height = drawing.height;
  recorded.background = options.background;
  recorded.antialias = options.antialias;
  const PictureLayout& layout = drawing.layout;
  recorded.items.reserve(2 * layout.edges.size() + graph.numberOfNodes());
  for (size_t i = 0; i < layout.edges.size() && i < layout.paints.size(); ++i) {
    const EdgeGeometry& g = layout.edges[i];
    if (g.line.size() >= 2)
      recorded.items.push_back(
          VectorPolyline{g.line, layout.paints[i].color, layout.paints[i].width});
    if (g.hasArrow)
      recorded.items.push_back(
          VectorTriangle{{g.arrow[0], g.arrow[1], g.arrow[2]}, layout.paints[i].color});
  }
  const size_t nodes = graph.numberOfNodes();
  const size_t step = std::max<size_t>(1, nodes / 100);
  size_t drawn = 0;
  if (progress) progress(0, nodes);
  PolygonRecorder recorder(PolygonRecorder::RECORD_ONLY);
  drawRows(drawnScene, drawing, *glyph, options, PictureRows{0, drawing.height}, INFINITY, [&] {
    if (++drawn % step == 0 && progress) progress(drawn, nodes);
  });
  if (progress) progress(nodes, nodes);
  for (RecordedPolygon& p : recorder.takePolygons()) recorded.items.push_back(std::move(p));
  if (layout.labels != nullptr)
    for (const PlacedLabel& label : layout.labels->labels())
      recorded.items.push_back(
          VectorLabel{label.text, label.origin, label.size, label.color, layout.fontFile});
  scene = std::move(recorded);
  return true;
}

}  // namespace orl::render
