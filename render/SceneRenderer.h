// render/SceneRenderer.h: a graph's scene drawn through a glyph into the current GL context.
//
// sceneOf gathers, once, where each node's unit cell goes (the graph's "viewLayout", "viewSize"
// and "viewRotation", with their defaults when the graph has none). fitView chooses the part of
// the plane the picture shows: the bounding box of every node's cell (turned by its rotation),
// centred, as large as the picture less its margin allows without distorting it. prepareDrawing
// works out what every band needs (view, depth, each edge's two glyph anchors, each node's rows),
// and drawRows draws a band of the picture's rows: it clears them to the background, draws every
// edge as a straight line between the two anchors, then every node in its cell (the model-view
// matrix set to the node's position, rotation in degrees about z and size, then the glyph's
// draw(n, lod)). The glyph and the graph belong to the caller. Bodies: SceneRenderer.cpp
#ifndef ORLENTA_RENDER_SCENERENDERER_H
#define ORLENTA_RENDER_SCENERENDERER_H

#include <array>
#include <functional>
#include <vector>

#include "host/core/Graph.h"
#include "host/gl/Glyph.h"
#include "render/RenderOptions.h"
#include "types/Vector.h"

namespace orl::render {

// Where a node's unit cell goes: centred on position, scaled by size, turned by rotation
// degrees about z.
struct NodePlacement {
  Coord position{0.f, 0.f, 0.f};
  Size size{1.f, 1.f, 1.f};
  double rotation = 0;
};

struct Scene {
  const Graph* graph = nullptr;  // not owned
  // By node id; nodes of the graph only.
  std::vector<NodePlacement> placements;
};

// The scene of graph, read from its properties now: the graph must not change while it is drawn.
Scene sceneOf(const Graph& graph);

// The plane's rectangle that the picture shows, in the scene's coordinates.
struct ViewBox {
  double left = 0;
  double right = 0;
  double bottom = 0;
  double top = 0;
};

ViewBox fitView(const Scene& scene, const RenderOptions& options);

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

SceneDrawing prepareDrawing(const Scene& scene, const Glyph& glyph, const RenderOptions& options);

// Rows [bottom, bottom + count) of the picture, counted from its bottom row.
struct PictureRows {
  int bottom = 0;
  int count = 0;
};

// Draws into the current context, whose framebuffer is the options' width by rows.count, the
// pixels those rows have in the whole picture: the projection is the whole picture's and the
// viewport is moved down by rows.bottom, so every primitive is clipped and rasterised exactly as
// in one picture. Edges and nodes that keep farther than reachPixels from the rows are skipped
// (reachPixels: how far an outline may stick out of a cell). nodeDrawn() follows each node drawn.
void drawRows(const Scene& scene, const SceneDrawing& drawing, Glyph& glyph,
              const RenderOptions& options, PictureRows rows, double reachPixels,
              const std::function<void()>& nodeDrawn);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_SCENERENDERER_H
