// apps/orlenta-render/VectorPicture.cpp: bodies of VectorPicture.h.
#include "apps/orlenta-render/VectorPicture.h"

#include <cmath>
#include <memory>

#include "apps/orlenta-render/Plugins.h"
#include "host/gl/OffscreenContext.h"
#include "host/gl/PolygonRecorder.h"

namespace orl::render {
namespace {

// Where a point of the plane lies in the picture: the view fills it, y upwards in the plane and
// downwards in the picture, as GL's viewport maps it.
PicturePoint inPicture(const Coord& p, const ViewBox& view, const RenderSettings& settings) {
  return {(p.x() - view.left) / (view.right - view.left) * settings.width,
          (view.top - p.y()) / (view.top - view.bottom) * settings.height};
}

}  // namespace

bool recordPicture(const Scene& scene, const std::string& glyphName, GlGraphInputData& inputData,
                   const RenderSettings& settings, Progress& progress, VectorScene& picture,
                   std::string& error) {
  // The matrices live in a GL context; its pixels are never drawn, so one is enough.
  OffscreenContext context(1, 1);
  if (!context.ok()) {
    error = context.error();
    return false;
  }
  std::unique_ptr<Glyph> glyph = createGlyph(glyphName, &inputData, error);
  if (!glyph) return false;
  const SceneDrawing drawing = prepareDrawing(scene, *glyph, settings);
  picture.width = settings.width;
  picture.height = settings.height;
  picture.background = settings.background;
  picture.antialias = false;  // the PNG's edges are hard too
  picture.items.clear();
  picture.items.reserve(drawing.edges.size() + scene.graph->numberOfNodes());
  for (const auto& [start, end] : drawing.edges)
    picture.items.push_back(VectorPolyline{
        {inPicture(start, drawing.view, settings), inPicture(end, drawing.view, settings)},
        settings.edgeColor,
        1});
  PolygonRecorder recorder(PolygonRecorder::RECORD_ONLY);
  size_t drawn = 0;
  progress.advance(0);
  drawRows(scene, drawing, *glyph, settings, PictureRows{0, settings.height}, INFINITY,
           [&] { progress.advance(++drawn); });
  progress.finish();
  for (RecordedPolygon& p : recorder.takePolygons()) picture.items.push_back(std::move(p));
  return true;
}

}  // namespace orl::render
