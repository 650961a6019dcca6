// render/SceneRenderer.cpp: bodies of SceneRenderer.h.
#include "render/SceneRenderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "host/core/DoubleProperty.h"
#include "render/CoordProperty.h"
#include "render/GraphmlGraph.h"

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

void drawEdges(const SceneDrawing& drawing, const std::array<double, 2>& range, Color color) {
  glColor4ub(color.getR(), color.getG(), color.getB(), color.getA());
  glBegin(GL_LINES);
  for (const auto& [start, end] : drawing.edges) {
    if (!overlaps(std::min(start.y(), end.y()), std::max(start.y(), end.y()), range)) continue;
    glVertex3f(start.x(), start.y(), start.z());
    glVertex3f(end.x(), end.y(), end.z());
  }
  glEnd();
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

Scene sceneOf(const Graph& graph) {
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
  return scene;
}

ViewBox fitView(const Scene& scene, const RenderOptions& options) {
  Bounds b = cellBounds(scene);
  if (!(b.minX <= b.maxX)) b = Bounds{-0.5, 0.5, -0.5, 0.5, 0};  // no node
  // A box of no width (or height) shows one unit around its centre.
  const double width = b.maxX - b.minX > 0 ? b.maxX - b.minX : 1;
  const double height = b.maxY - b.minY > 0 ? b.maxY - b.minY : 1;
  const double room = std::min((options.width - 2.0 * options.margin) / width,
                               (options.height - 2.0 * options.margin) / height);
  const double centreX = (b.minX + b.maxX) / 2;
  const double centreY = (b.minY + b.maxY) / 2;
  const double halfW = options.width / 2.0 / room;
  const double halfH = options.height / 2.0 / room;
  return ViewBox{centreX - halfW, centreX + halfW, centreY - halfH, centreY + halfH};
}

SceneDrawing prepareDrawing(const Scene& scene, const Glyph& glyph,
                            const RenderOptions& options) {
  SceneDrawing drawing;
  drawing.view = fitView(scene, options);
  drawing.depth = cellBounds(scene).maxZ + 1;
  drawing.pixelsPerUnit = options.width / (drawing.view.right - drawing.view.left);
  const Graph& graph = *scene.graph;
  drawing.edges.reserve(graph.numberOfEdges());
  for (edge e : graph.edgeList()) {
    const node from = graph.source(e);
    const node to = graph.target(e);
    if (from == to) continue;
    const NodePlacement& a = scene.placements[from.id];
    const NodePlacement& b = scene.placements[to.id];
    drawing.edges.push_back({glyph.getAnchor(a.position, b.position, a.size, a.rotation),
                             glyph.getAnchor(b.position, a.position, b.size, b.rotation)});
  }
  drawing.nodeRanges.resize(scene.placements.size());
  for (node n : graph.nodeList()) {
    const NodePlacement& p = scene.placements[n.id];
    const double turn = p.rotation * DEGREES_TO_RADIANS;
    const double extent = std::fabs(p.size.x()) / 2 * std::fabs(std::sin(turn)) +
                          std::fabs(p.size.y()) / 2 * std::fabs(std::cos(turn));
    drawing.nodeRanges[n.id] = {static_cast<float>(p.position.y() - extent),
                                static_cast<float>(p.position.y() + extent)};
  }
  return drawing;
}

void drawRows(const Scene& scene, const SceneDrawing& drawing, Glyph& glyph,
              const RenderOptions& options, PictureRows rows, double reachPixels,
              const std::function<void()>& nodeDrawn) {
  const Color bg = options.background;
  glClearColor(bg.getR() / 255.f, bg.getG() / 255.f, bg.getB() / 255.f, bg.getA() / 255.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glViewport(0, -rows.bottom, options.width, options.height);
  setProjection(drawing.view, drawing.depth);
  const auto range = rowsRange(drawing, rows.bottom, rows.bottom + rows.count, reachPixels);
  drawEdges(drawing, range, options.edgeColor);
  drawNodes(scene, drawing, glyph, range, nodeDrawn);
}

}  // namespace orl::render
