// apps/orlenta-render/VectorPicture.h: the picture of a scene as a vector scene record.
//
// recordPicture draws the scene exactly as the PNG path draws it (the same view, the same edge
// ends, the same glyph calls in the same cells) but with the host's polygon entity recording
// instead of rasterising (PolygonRecorder.h), in a small context of its own: nothing is
// rasterised, so the picture may be of any size. The record holds the background, the edges
// (lines between the glyph's anchors, in the settings' edge colour, 1 pixel wide) and then the
// nodes' polygons, in drawing order, in picture pixels. Bodies: VectorPicture.cpp
#ifndef ORLENTA_APPS_RENDER_VECTORPICTURE_H
#define ORLENTA_APPS_RENDER_VECTORPICTURE_H

#include <string>

#include "apps/orlenta-render/Progress.h"
#include "apps/orlenta-render/Scene.h"
#include "apps/orlenta-render/SceneRenderer.h"
#include "host/gl/GlGraphInputData.h"
#include "render/vector/VectorScene.h"

namespace orl::render {

// Records the picture of scene with the glyph called glyphName (drawing from inputData, made for
// the scene's graph) into picture. False, with error set, when the glyph or the context cannot
// be made. progress advances once per node drawn.
bool recordPicture(const Scene& scene, const std::string& glyphName, GlGraphInputData& inputData,
                   const RenderSettings& settings, Progress& progress, VectorScene& picture,
                   std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_VECTORPICTURE_H
