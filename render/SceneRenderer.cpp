// render/SceneRenderer.cpp: bodies of SceneRenderer.h.
#include "render/SceneRenderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "host/core/ColorProperty.h"
#include "host/core/CoordVectorProperty.h"
#include "host/core/DoubleProperty.h"
#include "host/core/StringProperty.h"
#include "render/CoordProperty.h"
#include "render/GraphmlGraph.h"
#include "render/layout/LabelCompositing.h"
#include "render/layout/LabelFont.h"
#include "render/layout/NamedShapes.h"
#include "render/layout/NodeSizing.h"

namespace orl::render {

namespace {

constexpr double DEGREES_TO_RADIANS = M_PI / 180.0;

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

// The bounding box of every node's cell, turned by the node's rotation.
Bounds cellBounds(const Scene& scene) {
  Bounds b;
  for (node n : scene.graph->nodeList()) {
    const NodePlacement& p = scene.placements[n.id];
    const double turn = p.rotation * DEGREES_TO_RADIANS;
    const double c = std::fabs(std::cos(turn));
    const double s = std::fabs(std::sin(turn));
    const double halfW = std::fabs(p.size.x()) / 2;
    const double halfH = std::fabs(p.size.y()) / 2;
    const double extentX = halfW * c + halfH * s;
    const double extentY = halfW * s + halfH * c;
    b.minX = std::min(b.minX, p.position.x() - extentX);
    b.maxX = std::max(b.maxX, p.position.x() + extentX);
    b.minY = std::min(b.minY, p.position.y() - extentY);
    b.maxY = std::max(b.maxY, p.position.y() + extentY);
    b.maxZ = std::max(b.maxZ, std::fabs(p.position.z()) + std::fabs(p.size.z()) / 2.0);
  }
  return b;
}

void setProjection(const ViewBox& view, double depth) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(view.left, view.right, view.bottom, view.top, -depth, depth);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// The y range of the plane that picture rows [first, last) show, widened by reach pixels.
std::array<double, 2> rowsRange(const SceneDrawing& drawing, int first, int last, double reach) {
  const double unitsPerPixel = 1 / drawing.pixelsPerUnit;
  return {drawing.view.bottom + (first - reach) * unitsPerPixel,
          drawing.view.bottom + (last + reach) * unitsPerPixel};
}

bool overlaps(float low, float high, const std::array<double, 2>& range) {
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
    glLoadIdentity();
    glTranslatef(p.position.x(), p.position.y(), p.position.z());
    glRotatef(static_cast<float>(p.rotation), 0.f, 0.f, 1.f);
    glScalef(p.size.x(), p.size.y(), p.size.z());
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
    const Coord from = glyph.getAnchor(a.position, b.position, a.size, a.rotation);
    const Coord to = glyph.getAnchor(b.position, a.position, b.size, b.rotation);
    ends.push_back({view.toPicture(from.x(), from.y()), view.toPicture(to.x(), to.y())});
  }
  layoutAnchoredEdges(ends, requests, std::move(paints), drawing.layout);
}

void layoutSceneLabels(const Scene& scene, const RenderOptions& options, const ViewTransform& view,
                       SceneDrawing& drawing) {
  if (options.labels == RenderOptions::Labels::None) return;
  const Graph& graph = *scene.graph;
  const char* name = options.labels == RenderOptions::Labels::Id ? ID_NAME : LABEL_NAME;
  const auto* texts = dynamic_cast<const StringProperty*>(graph.findProperty(name));
  if (texts == nullptr) return;
  const auto* colors = dynamic_cast<const ColorProperty*>(graph.findProperty(LABEL_COLOR_NAME));
  std::vector<LabelRequest> requests;
  for (node n : graph.nodeList()) {
    const std::string& text = texts->getNodeValues().get(n.id);
    if (text.empty()) continue;
    const Coord& c = scene.placements[n.id].position;
    const Color color = colors != nullptr ? colors->getNodeValues().get(n.id) : Color(0, 0, 0, 255);
    requests.push_back({text, view.toPicture(c.x(), c.y()), color});
  }
  if (requests.empty()) return;
  std::string font = options.fontFile;
  if (font.empty() && !findLabelFont(font, drawing.error)) return;
  layoutPictureLabels(requests, font, options.fontSize, drawing.width, drawing.height,
                      drawing.layout, drawing.error);
}

}  // namespace

SceneDrawing prepareDrawing(const Scene& scene, const Glyph& glyph, const RenderOptions& options) {
  SceneDrawing drawing;
  PictureFrame frame;
  if (!fitPictureFrame(scene, options, frame, drawing.error)) return drawing;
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
    const double turn = p.rotation * DEGREES_TO_RADIANS;
    const double extent = std::fabs(p.size.x()) / 2 * std::fabs(std::sin(turn)) +
                          std::fabs(p.size.y()) / 2 * std::fabs(std::cos(turn));
    drawing.nodeRanges[n.id] = {static_cast<float>(p.position.y() - extent),
                                static_cast<float>(p.position.y() + extent)};
  }
  layoutSceneEdges(scene, glyph, options, frame.view, drawing);
  layoutSceneLabels(scene, options, frame.view, drawing);
  return drawing;
}

void drawRows(const Scene& scene, const SceneDrawing& drawing, Glyph& glyph,
              const RenderOptions& options, PictureRows rows, double reachPixels,
              const std::function<void()>& nodeDrawn) {
  const Color bg = options.background;
  glClearColor(bg.getR() / 255.f, bg.getG() / 255.f, bg.getB() / 255.f, bg.getA() / 255.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glViewport(0, -rows.bottom, drawing.width, drawing.height);
  // The band's rows counted from the picture's top, as the edges' and labels' pixels are.
  const double firstRow = drawing.height - (rows.bottom + rows.count) - reachPixels;
  const double lastRow = drawing.height - rows.bottom + reachPixels;
  setPicturePixels(drawing.width, drawing.height);
  drawEdges(drawing.layout.edges, drawing.layout.paints, drawing.layout.edgeRows, firstRow,
            lastRow);
  setProjection(drawing.view, drawing.depth);
  const auto range = rowsRange(drawing, rows.bottom, rows.bottom + rows.count, reachPixels);
  drawNodes(scene, drawing, glyph, range, nodeDrawn);
}

void drawLabels(const SceneDrawing& drawing, std::vector<unsigned char>& pixels) {
  if (drawing.layout.labels == nullptr) return;
  compositeLabels(*drawing.layout.labels, *drawing.layout.atlas, drawing.width, drawing.height,
                  pixels);
}

}  // namespace orl::render
