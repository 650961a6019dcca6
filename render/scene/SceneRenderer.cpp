// render/scene/SceneRenderer.cpp: bodies of SceneRenderer.h.
#include "render/scene/SceneRenderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "host/core/ColorProperty.h"
#include "host/core/CoordVectorProperty.h"
#include "host/core/DoubleProperty.h"
#include "host/core/StringProperty.h"
#include "host/gl/OffscreenContext.h"
#include "render/CoordProperty.h"
#include "render/input/GraphmlGraph.h"
#include "render/raster/LabelCompositing.h"
#include "render/scene/LabelFont.h"
#include "render/prepare/NamedShapes.h"
#include "render/prepare/NodeSizing.h"
#include "render/scene/Turn.h"

namespace orl::render {

namespace {

// Nodes drawn between two glFlush calls. Every node is a few draw calls of its own (its matrix
// changes between them), and the software rasteriser bins each one, with a copy of its state,
// into a scene that it only rasterises when flushed or full. Left alone, a band's scene grows
// to tens of megabytes of freshly touched memory (a page fault every 4 KB, and out of the
// caches); flushed every few dozen nodes it stays small and its memory is reused warm. The
// pixels are the same: the rasteriser draws the same primitives in the same order.
constexpr int NODES_PER_FLUSH = 32;

struct Bounds {
  double minX = INFINITY;
  double maxX = -INFINITY;
  double minY = INFINITY;
  double maxY = -INFINITY;
  double maxZ = 0;  // largest distance of a cell from z = 0
};

// Half the width and half the height of a node's turned cell.
std::array<double, 2> turnedExtents(const NodePlacement& p) {
  const Turn turn = turnOf(p.rotation);
  const double c = std::fabs(turn.c);
  const double s = std::fabs(turn.s);
  const double halfW = std::fabs(static_cast<double>(p.size.x())) / 2;
  const double halfH = std::fabs(static_cast<double>(p.size.y())) / 2;
  return {halfW * c + halfH * s, halfW * s + halfH * c};
}

// The bounding box of every node's cell, turned by the node's rotation, in double: cells near
// the float maximum reach past it.
Bounds cellBounds(const Scene& scene) {
  Bounds b;
  for (node n : scene.graph->nodeList()) {
    const NodePlacement& p = scene.placements[n.id];
    const auto [extentX, extentY] = turnedExtents(p);
    const double x = p.position.x();
    const double y = p.position.y();
    b.minX = std::min(b.minX, x - extentX);
    b.maxX = std::max(b.maxX, x + extentX);
    b.minY = std::min(b.minY, y - extentY);
    b.maxY = std::max(b.maxY, y + extentY);
    b.maxZ = std::max(b.maxZ, std::fabs(static_cast<double>(p.position.z())) +
                                  std::fabs(static_cast<double>(p.size.z())) / 2.0);
  }
  return b;
}

std::string numberText(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string tripleText(const Coord& c) {
  return "(" + numberText(c.x()) + "," + numberText(c.y()) + "," + numberText(c.z()) + ")";
}

bool finite(const Coord& c) {
  return std::isfinite(c.x()) && std::isfinite(c.y()) && std::isfinite(c.z());
}

// False, with error naming the node and the value, when a node's placement or outline width
// cannot be drawn: a position, size or turn that is not finite (a graph built by a program can
// hold one), or an outline width the glyph cannot hand on as a float.
bool checkDrawable(const Scene& scene, std::string& error) {
  const auto* widths =
      dynamic_cast<const DoubleProperty*>(scene.graph->findProperty(BORDER_WIDTH_NAME));
  for (node n : scene.graph->nodeList()) {
    const NodePlacement& p = scene.placements[n.id];
    const std::string which = "cannot draw node " + std::to_string(n.id) + ": its ";
    if (!finite(p.position)) {
      error = which + LAYOUT_NAME + " " + tripleText(p.position) + " is not finite";
      return false;
    }
    if (!finite(p.size)) {
      error = which + SIZE_NAME + " " + tripleText(p.size) + " is not finite";
      return false;
    }
    if (!std::isfinite(p.rotation)) {
      error = which + ROTATION_NAME + " " + numberText(p.rotation) + " is not finite";
      return false;
    }
    const double width = widths != nullptr ? widths->getNodeValues().get(n.id) : 1;
    if (!(std::fabs(width) <= std::numeric_limits<float>::max())) {
      error = which + BORDER_WIDTH_NAME + " " + numberText(width) +
              " is past the float range; expected a width of at most " +
              numberText(std::numeric_limits<float>::max()) + " pixels";
      return false;
    }
  }
  return true;
}

// The projection of every band: picture pixels from the bottom-left corner in x and y, z from
// -1 to 1. The plane reaches it through SceneDrawing's mapping, worked out in double.
void setProjection(int width, int height) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// A point of the plane in the projection's coordinates.
std::array<double, 3> toPicture(const SceneDrawing& drawing, double x, double y, double z) {
  return {(x - drawing.view.left) * drawing.pixelsPerUnit,
          (y - drawing.view.bottom) * drawing.pixelsPerUnit, z / drawing.depth};
}

// The model-view matrix (column-major) that takes a node's unit cell to its place in the
// projection's coordinates: the node's translation, turn about z and scale, then the view's
// mapping, all composed in double, so that only moderate numbers reach GL's floats.
std::array<GLdouble, 16> cellMatrix(const SceneDrawing& drawing, const NodePlacement& p) {
  const Turn turn = turnOf(p.rotation);
  const double k = drawing.pixelsPerUnit;
  const double sx = p.size.x() * k;
  const double sy = p.size.y() * k;
  const auto at = toPicture(drawing, p.position.x(), p.position.y(), p.position.z());
  return {sx * turn.c,
          sx * turn.s,
          0,
          0,
          -sy * turn.s,
          sy * turn.c,
          0,
          0,
          0,
          0,
          p.size.z() / drawing.depth,
          0,
          at[0],
          at[1],
          at[2],
          1};
}

// A glyph's anchor, or the node's centre in place of an anchor that is not finite (the glyph
// computes in float, and cells far apart can overflow it).
Coord anchorOr(const Coord& anchor, const NodePlacement& p) {
  return finite(anchor) ? anchor : p.position;
}

bool overlaps(double low, double high, const std::array<double, 2>& range) {
  return high >= range[0] && low <= range[1];
}

void drawNodes(const Scene& scene, const SceneDrawing& drawing, Glyph& glyph,
               const std::array<double, 2>& range, const std::function<void()>& nodeDrawn) {
  int sinceFlush = 0;
  for (node n : scene.graph->nodeList()) {
    if (!overlaps(drawing.nodeRanges[n.id][0], drawing.nodeRanges[n.id][1], range)) continue;
    if (++sinceFlush == NODES_PER_FLUSH) {
      glFlush();
      sinceFlush = 0;
    }
    const NodePlacement& p = scene.placements[n.id];
    glLoadMatrixd(cellMatrix(drawing, p).data());
    const double pixels =
        std::max(std::fabs(p.size.x()), std::fabs(p.size.y())) * drawing.pixelsPerUnit;
    glyph.draw(n, static_cast<float>(pixels));
    nodeDrawn();
  }
  glLoadIdentity();
}

}  // namespace

// Nodes without a polygon get the options' shape; when no node has one and the options name none,
// every node is a circle, so that a file of plain positions draws its nodes.
void giveNodesShapes(Graph& graph, const RenderOptions& options) {
  auto* coords = dynamic_cast<CoordVectorProperty*>(graph.findProperty(COORDS_NAME));
  std::vector<Coord> shape = options.shape;
  if (shape.empty()) {
    if (coords != nullptr && coords->hasNonDefaultValuatedNodes()) return;
    namedShape("circle", shape);
  }
  if (coords == nullptr) {
    if (graph.hasProperty(COORDS_NAME)) return;  // a "viewCoords" of another class: left alone
    coords = graph.getLocalProperty<CoordVectorProperty>(COORDS_NAME);
  }
  for (node n : graph.nodeList())
    if (coords->getNodeValue(n).empty()) coords->setNodeValue(n, shape);
}

Scene sceneOf(const Graph& graph, const RenderOptions& options) {
  Scene scene;
  scene.graph = &graph;
  size_t ids = 0;
  for (node n : graph.nodeList()) ids = std::max<size_t>(ids, n.id + 1);
  scene.placements.assign(ids, NodePlacement());
  const auto* layouts = dynamic_cast<const CoordProperty*>(graph.findProperty(LAYOUT_NAME));
  const auto* sizes = dynamic_cast<const CoordProperty*>(graph.findProperty(SIZE_NAME));
  const auto* rotations = dynamic_cast<const DoubleProperty*>(graph.findProperty(ROTATION_NAME));
  for (node n : graph.nodeList()) {
    NodePlacement& p = scene.placements[n.id];
    if (layouts != nullptr) p.position = layouts->getNodeValues().get(n.id);
    if (sizes != nullptr) p.size = sizes->getNodeValues().get(n.id);
    if (rotations != nullptr) p.rotation = rotations->getNodeValues().get(n.id);
  }
  if (sizes == nullptr) {
    // No sizes given: a cell that suits the layout's spacing, or the one the options ask for.
    double side = options.nodeSize;
    if (!(side > 0)) {
      std::vector<PicturePoint> centres;
      centres.reserve(graph.numberOfNodes());
      for (node n : graph.nodeList())
        centres.push_back(
            {scene.placements[n.id].position.x(), scene.placements[n.id].position.y()});
      side = layoutNodeSize(centres);
    }
    for (NodePlacement& p : scene.placements)
      p.size = Size(static_cast<float>(side), static_cast<float>(side), 1.f);
  }
  return scene;
}

namespace {

// The label texts the options draw, by node: the graph's "viewLabel" or "graphmlId"; null for
// none.
const StringProperty* labelTexts(const Graph& graph, const RenderOptions& options) {
  if (options.labels == RenderOptions::Labels::None) return nullptr;
  const char* name = options.labels == RenderOptions::Labels::Id ? ID_NAME : LABEL_NAME;
  return dynamic_cast<const StringProperty*>(graph.findProperty(name));
}

// How far a label reaches from its node's centre, in pixels: half its width and half its
// height, estimated from its characters (a character of DejaVu Sans is about 0.6 of the size
// wide) so that the picture can be fitted before any font is opened.
std::array<double, 2> labelReach(const std::string& text, double fontSize) {
  size_t characters = 0;
  for (unsigned char c : text) characters += (c & 0xc0) != 0x80;  // UTF-8 lead bytes
  return {0.3 * fontSize * static_cast<double>(characters), 0.6 * fontSize};
}

// b widened so that every label, centred on its node, fits at scale pixels a unit.
Bounds withLabels(const Scene& scene, const StringProperty& texts, double fontSize, double scale,
                  Bounds b) {
  for (node n : scene.graph->nodeList()) {
    const std::string& text = texts.getNodeValues().get(n.id);
    if (text.empty()) continue;
    const auto [halfWidth, halfHeight] = labelReach(text, fontSize);
    const Coord& c = scene.placements[n.id].position;
    b.minX = std::min(b.minX, c.x() - halfWidth / scale);
    b.maxX = std::max(b.maxX, c.x() + halfWidth / scale);
    b.minY = std::min(b.minY, c.y() - halfHeight / scale);
    b.maxY = std::max(b.maxY, c.y() + halfHeight / scale);
  }
  return b;
}

}  // namespace

bool fitPictureFrame(const Scene& scene, const RenderOptions& options, PictureFrame& frame,
                     std::string& error) {
  Bounds cells = cellBounds(scene);
  if (!(cells.minX <= cells.maxX)) cells = Bounds{-0.5, 0.5, -0.5, 0.5, 0};  // no node
  PictureRequest request;
  request.width = options.width;
  request.height = options.height;
  request.exactSize = options.exactSize;
  request.scale = options.scale;
  request.margin = options.margin;
  if (!fitPicture({cells.minX, cells.maxX, cells.minY, cells.maxY}, request, frame, error))
    return false;
  // Labels stick out of small cells: the drawing is the cells and the labels. A label's size is
  // in pixels, so its reach in the layout's units depends on the scale it sets: a few rounds
  // settle it.
  const StringProperty* texts = labelTexts(*scene.graph, options);
  if (texts == nullptr || options.scale > 0) return true;
  for (int round = 0; round < 3; ++round) {
    const Bounds b = withLabels(scene, *texts, options.fontSize, frame.view.pixelsPerUnit, cells);
    if (!fitPicture({b.minX, b.maxX, b.minY, b.maxY}, request, frame, error)) return false;
  }
  return true;
}

bool anyNodeInPicture(const Scene& scene, const PictureFrame& frame) {
  const double right = frame.view.left + frame.width / frame.view.pixelsPerUnit;
  const double bottom = frame.view.top - frame.height / frame.view.pixelsPerUnit;
  for (node n : scene.graph->nodeList()) {
    const NodePlacement& p = scene.placements[n.id];
    const double reach = std::hypot(p.size.x(), p.size.y()) / 2;
    if (p.position.x() + reach >= frame.view.left && p.position.x() - reach <= right &&
        p.position.y() + reach >= bottom && p.position.y() - reach <= frame.view.top)
      return true;
  }
  return false;
}

bool fitOptions(const Graph& graph, const RenderOptions& options, RenderOptions& fitted,
                std::string& error) {
  const Scene scene = sceneOf(graph, options);
  if (!checkDrawable(scene, error)) return false;
  PictureFrame frame;
  if (!fitPictureFrame(scene, options, frame, error)) return false;
  if (graph.numberOfNodes() > 0 && !anyNodeInPicture(scene, frame)) {
    error = "nothing to draw: every node lies outside the " + std::to_string(frame.width) + "x" +
            std::to_string(frame.height) + " picture";
    return false;
  }
  fitted = options;
  fitted.width = frame.width;
  fitted.height = frame.height;
  fitted.exactSize = true;
  fitted.scale = frame.view.pixelsPerUnit;
  return true;
}

ViewBox fitView(const Scene& scene, const RenderOptions& options) {
  PictureFrame frame;
  std::string error;
  if (!fitPictureFrame(scene, options, frame, error)) return ViewBox{-0.5, 0.5, -0.5, 0.5};
  const double ppu = frame.view.pixelsPerUnit;
  return ViewBox{frame.view.left, frame.view.left + frame.width / ppu,
                 frame.view.top - frame.height / ppu, frame.view.top};
}

namespace {

// The value of an edge's property where it differs from the property's edge default (buildGraph
// sets defaults no file value takes: see GraphmlGraph.h), else fallback.
template <typename Property, typename Value>
Value edgeValueOr(const Property* property, edge e, Value fallback) {
  if (property == nullptr) return fallback;
  const Value value = property->getEdgeValue(e);
  return value == property->getEdgeDefaultValue() ? fallback : value;
}

// Every node's drawn outline, in picture pixels, indexed by node id.
DrawnOutlines nodeOutlines(const Scene& scene, const ViewTransform& view) {
  const Graph& graph = *scene.graph;
  const auto* coords = dynamic_cast<const CoordVectorProperty*>(graph.findProperty(COORDS_NAME));
  const auto* widths = dynamic_cast<const DoubleProperty*>(graph.findProperty(BORDER_WIDTH_NAME));
  DrawnOutlines outlines(view);
  outlines.reserve(scene.placements.size(), scene.placements.size() * 8);
  for (size_t id = 0; id < scene.placements.size(); ++id) {
    const NodePlacement& p = scene.placements[id];
    NodeShape shape;
    const node n(static_cast<unsigned int>(id));
    if (coords != nullptr) shape.points = &coords->getNodeValue(n);
    shape.x = p.position.x();
    shape.y = p.position.y();
    shape.width = p.size.x();
    shape.height = p.size.y();
    shape.rotation = p.rotation;
    // The glyph's own rule: the node's "viewBorderWidth"; without the property the glyph makes
    // one, whose value is its default, 0.
    shape.outlineWidth =
        widths != nullptr ? widths->getNodeValues().get(static_cast<unsigned>(id)) : 0.0;
    outlines.add(shape);
  }
  return outlines;
}

void layoutSceneEdges(const Scene& scene, const Glyph& glyph, const RenderOptions& options,
                      const ViewTransform& view, SceneDrawing& drawing) {
  const Graph& graph = *scene.graph;
  const auto* colors = dynamic_cast<const ColorProperty*>(graph.findProperty(COLOR_NAME));
  const auto* widths = dynamic_cast<const DoubleProperty*>(graph.findProperty(BORDER_WIDTH_NAME));
  const auto* arrows = dynamic_cast<const DoubleProperty*>(graph.findProperty(TARGET_ARROW_NAME));
  std::vector<EdgeRequest> requests;
  std::vector<EdgePaint> paints;
  requests.reserve(graph.numberOfEdges());
  paints.reserve(graph.numberOfEdges());
  std::vector<edge> edges;
  for (edge e : graph.edgeList()) {
    double width = edgeValueOr(widths, e, -1.0);
    if (!(width >= 0)) width = options.edgeWidth;
    const bool directed = arrows != nullptr && arrows->getEdgeValue(e) > 0;
    requests.push_back({graph.source(e).id, graph.target(e).id, width, directed});
    paints.push_back({edgeValueOr(colors, e, options.edgeColor), width});
    edges.push_back(e);
  }
  if (options.edgeEnds == RenderOptions::EdgeEnds::Outline) {
    const DrawnOutlines outlines = nodeOutlines(scene, view);
    layoutPictureEdges(outlines, requests, std::move(paints), drawing.layout);
    return;
  }
  // The glyph's anchors on its box, as before edges were cut at the outlines; loops have none.
  std::vector<std::array<PicturePoint, 2>> ends;
  for (size_t i = 0; i < edges.size(); ++i) {
    const NodePlacement& a = scene.placements[requests[i].source];
    const NodePlacement& b = scene.placements[requests[i].target];
    if (requests[i].source == requests[i].target) {
      const PicturePoint c = view.toPicture(a.position.x(), a.position.y());
      ends.push_back({c, c});
      continue;
    }
    const Coord from = anchorOr(glyph.getAnchor(a.position, b.position, a.size, a.rotation), a);
    const Coord to = anchorOr(glyph.getAnchor(b.position, a.position, b.size, b.rotation), b);
    ends.push_back({view.toPicture(from.x(), from.y()), view.toPicture(to.x(), to.y())});
  }
  layoutAnchoredEdges(ends, requests, std::move(paints), drawing.layout);
}

}  // namespace

bool layoutLabels(const Scene& scene, const RenderOptions& options, const SceneDrawing& drawing,
                  PictureLayout& labels, std::string& error) {
  const ViewTransform view{drawing.view.left, drawing.view.top, drawing.pixelsPerUnit};
  if (options.labels == RenderOptions::Labels::None) return true;
  const Graph& graph = *scene.graph;
  const char* name = options.labels == RenderOptions::Labels::Id ? ID_NAME : LABEL_NAME;
  const auto* texts = dynamic_cast<const StringProperty*>(graph.findProperty(name));
  if (texts == nullptr) return true;
  const auto* colors = dynamic_cast<const ColorProperty*>(graph.findProperty(LABEL_COLOR_NAME));
  std::vector<LabelRequest> requests;
  for (node n : graph.nodeList()) {
    const std::string& text = texts->getNodeValues().get(n.id);
    if (text.empty()) continue;
    const Coord& c = scene.placements[n.id].position;
    const Color color = colors != nullptr ? colors->getNodeValues().get(n.id) : Color(0, 0, 0, 255);
    requests.push_back({text, view.toPicture(c.x(), c.y()), color});
  }
  if (requests.empty()) return true;
  std::string font = options.fontFile;
  if (font.empty() && !findLabelFont(font, error)) return false;
  return layoutPictureLabels(requests, font, options.fontSize, drawing.width, drawing.height,
                             labels, error);
}

bool prepareDrawing(const Scene& scene, const Glyph& glyph, const RenderOptions& options,
                    SceneDrawing& drawing, std::string& error) {
  return prepareShapes(scene, glyph, options, drawing, error) &&
         layoutLabels(scene, options, drawing, drawing.layout, error);
}

bool prepareShapes(const Scene& scene, const Glyph& glyph, const RenderOptions& options,
                   SceneDrawing& drawing, std::string& error) {
  if (!checkDrawable(scene, error)) return false;
  drawing = SceneDrawing();
  PictureFrame frame;
  if (!fitPictureFrame(scene, options, frame, error)) return false;
  drawing.width = frame.width;
  drawing.height = frame.height;
  drawing.pixelsPerUnit = frame.view.pixelsPerUnit;
  drawing.view = ViewBox{frame.view.left, frame.view.left + frame.width / frame.view.pixelsPerUnit,
                         frame.view.top - frame.height / frame.view.pixelsPerUnit, frame.view.top};
  drawing.depth = cellBounds(scene).maxZ + 1;
  const Graph& graph = *scene.graph;
  drawing.nodeRanges.resize(scene.placements.size());
  for (node n : graph.nodeList()) {
    const NodePlacement& p = scene.placements[n.id];
    const double y = toPicture(drawing, 0, p.position.y(), 0)[1];
    const double extent = turnedExtents(p)[1] * drawing.pixelsPerUnit;
    drawing.nodeRanges[n.id] = {y - extent, y + extent};
  }
  layoutSceneEdges(scene, glyph, options, frame.view, drawing);
  return true;
}

void drawRows(const Scene& scene, const SceneDrawing& drawing, Glyph& glyph,
              const RenderOptions& options, PictureRows rows, double reachPixels,
              const std::function<void()>& nodeDrawn) {
  const Color bg = options.background;
  glClearColor(bg.getR() / 255.f, bg.getG() / 255.f, bg.getB() / 255.f, bg.getA() / 255.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  // In framebuffer pixels, of which a supersampled context has several a picture pixel.
  const int scale = OffscreenContext::currentSupersampling();
  glViewport(0, -rows.bottom * scale, drawing.width * scale, drawing.height * scale);
  // The band's rows counted from the picture's top, as the edges' and labels' pixels are.
  const double firstRow = drawing.height - (rows.bottom + rows.count) - reachPixels;
  const double lastRow = drawing.height - rows.bottom + reachPixels;
  setPicturePixels(drawing.width, drawing.height);
  drawEdges(drawing.layout.edges, drawing.layout.paints, drawing.layout.edgeRows, firstRow,
            lastRow);
  setProjection(drawing.width, drawing.height);
  const std::array<double, 2> range = {rows.bottom - reachPixels,
                                       rows.bottom + rows.count + reachPixels};
  drawNodes(scene, drawing, glyph, range, nodeDrawn);
}

void drawLabels(const SceneDrawing& drawing, std::vector<unsigned char>& pixels) {
  if (drawing.layout.labels == nullptr) return;
  compositeLabels(*drawing.layout.labels, *drawing.layout.atlas, drawing.width, drawing.height,
                  pixels);
}

}  // namespace orl::render
