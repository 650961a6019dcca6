// render/scene/SceneRenderer.h: a graph's scene drawn through a glyph into the current GL context.
//
// sceneOf gathers, once, where each node's unit cell goes (the graph's "viewLayout", "viewSize"
// and "viewRotation"; without "viewSize" a cell sized from the layout, NodeSizing.h, or the
// options' nodeSize). fitPictureFrame chooses the picture's size and the part of the plane it
// shows: the bounding box of every node's cell (turned by its rotation), centred, scaled to the
// size less its margin (or by the options' scale), the picture taking the drawing's aspect unless
// the size is exact (PictureFit.h); fitView is that frame's rectangle. prepareDrawing works out
// what every band needs: the view, each node's rows, every edge laid out in picture pixels (cut
// at the drawn outlines, or at the glyph's anchors, with arrowheads, arcs and loops) and the
// labels. drawRows draws a band of the picture's rows: it clears them to the background, draws
// the edges, then every node in its cell (the model-view matrix set to the node's position,
// rotation in degrees about z and size, then the glyph's draw(n, lod)); drawLabels then lays
// the labels over the finished picture. The glyph and the graph belong to the caller.
// The view, the depth and every node's matrix are worked out in double, and GL only gets
// picture coordinates: the projection is picture pixels from the bottom-left corner (z from -1
// to 1), and each node's model-view matrix takes its unit cell straight there (the node's
// translation, turn and scale composed with the view's mapping); the edges and labels are laid
// out in picture pixels from the same placement. Positions and sizes near the float maximum, or
// cells far smaller than the distances between them, are so drawn where they belong, where a
// projection of the plane itself would overflow GL's floats and draw nothing.
// Bodies: SceneRenderer.cpp
#ifndef ORLENTA_RENDER_SCENE_SCENERENDERER_H
#define ORLENTA_RENDER_SCENE_SCENERENDERER_H

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "host/core/Graph.h"
#include "host/gl/Glyph.h"
#include "render/RenderOptions.h"
#include "render/scene/PictureFit.h"
#include "render/scene/PictureLayout.h"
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
Scene sceneOf(const Graph& graph, const RenderOptions& options = RenderOptions());

// Gives the nodes without a polygon the options' shape; when no node has one and the options
// name none, every node is a circle, so that a file of plain positions draws its nodes.
void giveNodesShapes(Graph& graph, const RenderOptions& options);

// The picture's size and view for scene. False, with error, when the options leave no room or
// ask for too large a picture.
bool fitPictureFrame(const Scene& scene, const RenderOptions& options, PictureFrame& frame,
                     std::string& error);

// Whether some node's cell meets the frame's picture.
bool anyNodeInPicture(const Scene& scene, const PictureFrame& frame);

// options with the picture's size and scale fixed to what graph's drawing fits into (exactSize
// then true). False, with error, when a node cannot be drawn (as prepareDrawing says), the
// options leave no room or every node lies outside the picture ("nothing to draw").
bool fitOptions(const Graph& graph, const RenderOptions& options, RenderOptions& fitted,
                std::string& error);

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
// (y - view.bottom) * pixelsPerUnit) from the bottom-left corner, at depth z / depth; the
// layout's pixels count rows from the top instead (ViewTransform.h).
struct SceneDrawing {
  ViewBox view;
  double depth = 1;          // every cell's z lies within -depth to depth
  double pixelsPerUnit = 1;  // picture pixels per unit of the plane
  int width = 0;             // the picture's size in pixels
  int height = 0;
  // The lowest and highest picture row (from the bottom, in pixels) of each node's turned cell,
  // by node id.
  std::vector<std::array<double, 2>> nodeRanges;
  // The edges and labels in picture pixels.
  PictureLayout layout;
};

// The drawing of scene in a picture of the options' size (which must leave room for the
// margin), exactly that size unless options.exactSize is false. False, with error naming the
// node and the value, when a node cannot be drawn: a position, size or rotation that is not
// finite (a graph a program built can hold one), or an outline width ("viewBorderWidth") past
// the float range, which the glyph hands on as a float; or naming the font when the labels'
// font cannot be opened.
bool prepareDrawing(const Scene& scene, const Glyph& glyph, const RenderOptions& options,
                    SceneDrawing& drawing, std::string& error);

// prepareDrawing in two steps: everything but the labels, and then the labels of that drawing
// into labels (its font, atlas and labels only; nothing when the options or the graph give none).
// layoutLabels reads the scene and the drawing and writes nothing else, so the drawing may be
// drawn meanwhile.
bool prepareShapes(const Scene& scene, const Glyph& glyph, const RenderOptions& options,
                   SceneDrawing& drawing, std::string& error);
bool layoutLabels(const Scene& scene, const RenderOptions& options, const SceneDrawing& drawing,
                  PictureLayout& labels, std::string& error);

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

// Lays the drawing's labels over the whole picture's pixels (RGBA, rows top-down), once the bands
// have drawn everything else (LabelCompositing.h).
void drawLabels(const SceneDrawing& drawing, std::vector<unsigned char>& pixels);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_SCENE_SCENERENDERER_H
