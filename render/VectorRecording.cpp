// render/VectorRecording.cpp: recordGraph of Render.h, the vector twin of drawGraph.
//
// The graph is drawn as a band draws it (drawRows: the same view, edge ends, cells and glyph
// calls), in one small context whose pixels are never drawn: the polygon entity records each
// polygon instead (host/gl/PolygonRecorder.h). The edges, which GL draws as plain lines, are
// added to the record from the same ends, in picture pixels, before the polygons, as drawn.
#include <cmath>
#include <memory>
#include <utility>

#include "host/core/DoubleProperty.h"
#include "host/gl/GlGraphInputData.h"
#include "host/gl/OffscreenContext.h"
#include "host/gl/PolygonRecorder.h"
#include "render/Plugins.h"
#include "render/Render.h"
#include "render/SceneRenderer.h"

namespace orl::render {
namespace {

// An edge end, which the drawing holds in picture pixels from the bottom-left corner, with y
// downwards, as GL's viewport maps it.
PicturePoint inPicture(const Coord& p, const RenderOptions& options) {
  return {p.x(), options.height - static_cast<double>(p.y())};
}

}  // namespace

bool recordGraph(Graph& graph, const RenderOptions& options, VectorScene& scene, std::string& error,
                 const DrawingProgress& progress) {
  if (!checkOptions(options, error)) return false;
  OffscreenContext context(1, 1);  // for the matrices only
  if (!context.ok()) {
    error = context.error();
    return false;
  }
  GlGraphInputData inputData(&graph);
  std::unique_ptr<Glyph> glyph = createGlyph(options.glyphName, &inputData, error);
  if (!glyph) return false;
  const Scene drawnScene = sceneOf(graph);
  SceneDrawing drawing;
  if (!prepareDrawing(drawnScene, *glyph, options, drawing, error)) return false;

  VectorScene recorded;
  recorded.width = options.width;
  recorded.height = options.height;
  recorded.background = options.background;
  recorded.antialias = false;  // the PNG's edges are hard too
  recorded.items.reserve(drawing.edges.size() + graph.numberOfNodes());
  for (const auto& [start, end] : drawing.edges)
    recorded.items.push_back(
        VectorPolyline{{inPicture(start, options), inPicture(end, options)}, options.edgeColor, 1});
  const size_t nodes = graph.numberOfNodes();
  const size_t step = std::max<size_t>(1, nodes / 100);
  size_t drawn = 0;
  if (progress) progress(0, nodes);
  PolygonRecorder recorder(PolygonRecorder::RECORD_ONLY);
  drawRows(drawnScene, drawing, *glyph, options, PictureRows{0, options.height}, INFINITY, [&] {
    if (++drawn % step == 0 && progress) progress(drawn, nodes);
  });
  if (progress) progress(nodes, nodes);
  for (RecordedPolygon& p : recorder.takePolygons()) recorded.items.push_back(std::move(p));
  scene = std::move(recorded);
  return true;
}

}  // namespace orl::render
