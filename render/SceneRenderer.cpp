// render/SceneRenderer.cpp: bodies of SceneRenderer.h.
#include "render/SceneRenderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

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

// The cosine and sine of a turn of degrees. The turn is reduced to [0, 360) exactly first, so
// a turn far past the float range still turns by what it means, and quarter turns are exact.
struct Turn {
  double c = 1;
  double s = 0;
};

Turn turnOf(double degrees) {
  double reduced = std::fmod(degrees, 360.0);
  if (reduced < 0) reduced += 360.0;
  if (reduced == 0) return {1, 0};
  if (reduced == 90) return {0, 1};
  if (reduced == 180) return {-1, 0};
  if (reduced == 270) return {0, -1};
  return {std::cos(reduced * DEGREES_TO_RADIANS), std::sin(reduced * DEGREES_TO_RADIANS)};
}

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

// An anchor in the projection's coordinates; the node's centre stands in for an anchor that
// is not finite (the glyph computes in float, and cells far apart can overflow it).
Coord anchorInPicture(const SceneDrawing& drawing, const Coord& anchor, const Coord& centre) {
  const Coord& used = finite(anchor) ? anchor : centre;
  const auto at = toPicture(drawing, used.x(), used.y(), used.z());
  return Coord(static_cast<float>(at[0]), static_cast<float>(at[1]), static_cast<float>(at[2]));
}

bool overlaps(double low, double high, const std::array<double, 2>& range) {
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
    glLoadMatrixd(cellMatrix(drawing, p).data());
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

bool prepareDrawing(const Scene& scene, const Glyph& glyph, const RenderOptions& options,
                    SceneDrawing& drawing, std::string& error) {
  if (!checkDrawable(scene, error)) return false;
  drawing = SceneDrawing();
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
    const Coord start = glyph.getAnchor(a.position, b.position, a.size, a.rotation);
    const Coord end = glyph.getAnchor(b.position, a.position, b.size, b.rotation);
    drawing.edges.push_back(
        {anchorInPicture(drawing, start, a.position), anchorInPicture(drawing, end, b.position)});
  }
  drawing.nodeRanges.resize(scene.placements.size());
  for (node n : graph.nodeList()) {
    const NodePlacement& p = scene.placements[n.id];
    const double y = toPicture(drawing, 0, p.position.y(), 0)[1];
    const double extent = turnedExtents(p)[1] * drawing.pixelsPerUnit;
    drawing.nodeRanges[n.id] = {y - extent, y + extent};
  }
  return true;
}

void drawRows(const Scene& scene, const SceneDrawing& drawing, Glyph& glyph,
              const RenderOptions& options, PictureRows rows, double reachPixels,
              const std::function<void()>& nodeDrawn) {
  const Color bg = options.background;
  glClearColor(bg.getR() / 255.f, bg.getG() / 255.f, bg.getB() / 255.f, bg.getA() / 255.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glViewport(0, -rows.bottom, options.width, options.height);
  setProjection(options.width, options.height);
  const std::array<double, 2> range = {rows.bottom - reachPixels,
                                       rows.bottom + rows.count + reachPixels};
  drawEdges(drawing, range, options.edgeColor);
  drawNodes(scene, drawing, glyph, range, nodeDrawn);
}

}  // namespace orl::render
