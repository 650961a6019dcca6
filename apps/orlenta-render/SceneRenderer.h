// apps/orlenta-render/SceneRenderer.h: a scene drawn through a glyph into the current GL context.
//
// fitView chooses the part of the plane the picture shows: the bounding box of every node's cell
// (turned by its rotation), centred, as large as the picture less its margin allows without
// distorting it. drawScene clears the picture to the background, draws every edge as a straight
// line between the two glyph anchors (each end's anchor in the direction of the other end's
// centre), then every node in its cell: the model-view matrix is set to the node's position,
// rotation (degrees about z) and size, and the glyph's draw(n, lod) does the rest.
// The glyph and the scene belong to the caller. Bodies: SceneRenderer.cpp
#ifndef ORLENTA_APPS_RENDER_SCENERENDERER_H
#define ORLENTA_APPS_RENDER_SCENERENDERER_H

#include "apps/orlenta-render/Progress.h"
#include "apps/orlenta-render/Scene.h"
#include "host/gl/Glyph.h"
#include "types/Color.h"

namespace orl::render {

struct RenderSettings {
  int width = 1024;
  int height = 1024;
  // Pixels kept free on each side of the picture; less than half of each side.
  int margin = 16;
  Color background{255, 255, 255, 255};
  Color edgeColor{96, 96, 96, 255};
};

// The plane's rectangle that the picture shows, in the scene's coordinates.
struct ViewBox {
  double left = 0;
  double right = 0;
  double bottom = 0;
  double top = 0;
};

ViewBox fitView(const Scene& scene, const RenderSettings& settings);

// Draws scene with glyph (made for the scene's graph) into the current context, whose
// framebuffer has the settings' size. progress advances once per node drawn.
void drawScene(const Scene& scene, Glyph& glyph, const RenderSettings& settings,
               Progress& progress);

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_SCENERENDERER_H
