// apps/orlenta-render/SceneRenderer.h: a scene drawn through a glyph into the current GL context.
//
// fitView chooses the part of the plane the picture shows: the bounding box of every node's cell
// (turned by its rotation), centred, as large as the picture less its margin allows without
// distorting it. drawScene clears the picture to the background, draws every edge as a straight
// line between the two glyph anchors (each end's anchor in the direction of the other end's
// centre), then every node in its cell: the model-view matrix is set to the node's position,
// rotation (degrees about z) and size, and the glyph's draw(n, lod) does the rest. drawRows
// draws the same for a band of the picture's rows only (PictureDrawing.h draws bands on several
// threads). The glyph and the scene belong to the caller. Bodies: SceneRenderer.cpp
#ifndef ORLENTA_APPS_RENDER_SCENERENDERER_H
#define ORLENTA_APPS_RENDER_SCENERENDERER_H

#include <array>
#include <functional>
#include <vector>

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

// What every part of the picture is drawn from, worked out once for the whole picture.
struct SceneDrawing {
  ViewBox view;
  double depth = 1;          // the projection spans z from -depth to depth
  double pixelsPerUnit = 1;  // picture pixels per unit of the plane
  // Each edge's two anchors; none for an edge from a node to itself (its anchors coincide).
  std::vector<std::array<Coord, 2>> edges;
  // The lowest and highest y of each node's turned cell, by node id.
  std::vector<std::array<float, 2>> nodeRanges;
};

SceneDrawing prepareDrawing(const Scene& scene, const Glyph& glyph, const RenderSettings& settings);

// Rows [bottom, bottom + count) of the picture, counted from its bottom row.
struct PictureRows {
  int bottom = 0;
  int count = 0;
};

// Draws into the current context, whose framebuffer is the settings' width by rows.count, the
// pixels those rows have in the whole picture: the projection is the whole picture's and the
// viewport is moved down by rows.bottom, so every primitive is clipped and rasterised exactly as
// in one picture. Edges and nodes that keep farther than reachPixels from the rows are skipped
// (reachPixels: how far an outline may stick out of a cell). nodeDrawn() follows each node drawn.
void drawRows(const Scene& scene, const SceneDrawing& drawing, Glyph& glyph,
              const RenderSettings& settings, PictureRows rows, double reachPixels,
              const std::function<void()>& nodeDrawn);

// Draws scene with glyph (made for the scene's graph) into the current context, whose
// framebuffer has the settings' size. progress advances once per node drawn.
void drawScene(const Scene& scene, Glyph& glyph, const RenderSettings& settings,
               Progress& progress);

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_SCENERENDERER_H
