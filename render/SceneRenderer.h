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
// draw(n, lod)). The glyph and the graph belong to the caller.
// The view, the depth and every node's matrix are worked out in double, and GL only gets
// picture coordinates: the projection is picture pixels from the bottom-left corner (z from -1
// to 1), and each node's model-view matrix takes its unit cell straight there (the node's
// translation, turn and scale composed with the view's mapping). Positions and sizes near the
// float maximum, or cells far smaller than the distances between them, are so drawn where they
// belong, where a projection of the plane itself would overflow GL's floats and draw nothing.
// Bodies: SceneRenderer.cpp
#ifndef ORLENTA_RENDER_SCENERENDERER_H
#define ORLENTA_RENDER_SCENERENDERER_H

#include <array>
#include <functional>
#include <string>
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
// A point (x, y, z) of the plane is at picture pixel ((x - view.left) * pixelsPerUnit,
// (y - view.bottom) * pixelsPerUnit) from the bottom-left corner, at depth z / depth.
struct SceneDrawing {
  ViewBox view;
  double depth = 1;          // every cell's z lies within -depth to depth
  double pixelsPerUnit = 1;  // picture pixels per unit of the plane
  // Each edge's two anchors in picture pixels (and depth); none for an edge from a node to
  // itself (its anchors coincide).
  std::vector<std::array<Coord, 2>> edges;
  // The lowest and highest picture row (from the bottom, in pixels) of each node's turned cell,
  // by node id.
  std::vector<std::array<double, 2>> nodeRanges;
};

// The drawing of scene in a picture of options' size and margin; false, with error naming the
// node and the value, when a node cannot be drawn: a position, size or rotation that is not
// finite (a graph a program built can hold one), or an outline width ("viewBorderWidth") past
// the float range, which the glyph hands on as a float.
bool prepareDrawing(const Scene& scene, const Glyph& glyph, const RenderOptions& options,
                    SceneDrawing& drawing, std::string& error);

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
