// apps/orlenta-render/SceneRenderer.cpp: bodies of SceneRenderer.h.
#include "apps/orlenta-render/SceneRenderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace orl::render {

namespace {

// Draws a laid-out scene through fixed-function GL calls. drawScene clears the picture, has
// fitView turn the bounds of the nodes' cells into a view rectangle, sets an orthographic
// projection from it, then draws edges and nodes. The order matters: depth testing is off, so
// nodes cover the edges beneath them, and both drawing steps rely on the matrices already being
// set.
constexpr double DEGREES_TO_RADIANS = M_PI / 180.0;

// Starts inside out, so the first node's values replace the infinities. With no nodes minX stays
// above maxX, which fitView tests for.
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
    const double turn = scene.rotation(n) * DEGREES_TO_RADIANS;
    const double c = std::fabs(std::cos(turn));
    const double s = std::fabs(std::sin(turn));
    const double halfW = std::fabs(p.size.x()) / 2;
    const double halfH = std::fabs(p.size.y()) / 2;
    // Half the sides of the upright box around the turned cell. A 4 by 2 cell turned 90 degrees
    // has c = 0 and s = 1, giving extentX = 1 and extentY = 2.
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
  // Leaves the model-view matrix selected and at identity: drawEdges passes scene coordinates
  // directly and drawNodes loads its matrices there.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void drawEdges(const Scene& scene, const Glyph& glyph, Color color) {
  const Graph& graph = *scene.graph;
  glColor4ub(color.getR(), color.getG(), color.getB(), color.getA());
  glBegin(GL_LINES);
  for (edge e : graph.edgeList()) {
    const node from = graph.source(e);
    const node to = graph.target(e);
    if (from == to) continue;  // both anchors are the same point
    const NodePlacement& a = scene.placements[from.id];
    const NodePlacement& b = scene.placements[to.id];
    const Coord start = glyph.getAnchor(a.position, b.position, a.size, scene.rotation(from));
    const Coord end = glyph.getAnchor(b.position, a.position, b.size, scene.rotation(to));
    glVertex3f(start.x(), start.y(), start.z());
    glVertex3f(end.x(), end.y(), end.z());
  }
  glEnd();
}

void drawNodes(const Scene& scene, Glyph& glyph, double pixelsPerUnit, Progress& progress) {
  size_t drawn = 0;
  progress.advance(0);
  for (node n : scene.graph->nodeList()) {
    const NodePlacement& p = scene.placements[n.id];
    // Starting from identity keeps the previous node's transform out. GL applies the last call
    // first, so the cell is scaled, then turned, then moved.
    glLoadIdentity();
    glTranslatef(p.position.x(), p.position.y(), p.position.z());
    glRotatef(static_cast<float>(scene.rotation(n)), 0.f, 0.f, 1.f);
    glScalef(p.size.x(), p.size.y(), p.size.z());
    const double pixels = std::max(std::fabs(p.size.x()), std::fabs(p.size.y())) * pixelsPerUnit;
    glyph.draw(n, static_cast<float>(pixels));
    progress.advance(++drawn);
  }
  glLoadIdentity();
  progress.finish();
}

}  // namespace

ViewBox fitView(const Scene& scene, const RenderSettings& settings) {
  Bounds b = cellBounds(scene);
  if (!(b.minX <= b.maxX)) b = Bounds{-0.5, 0.5, -0.5, 0.5, 0};  // no node
  // A box of no width (or height) shows one unit around its centre.
  const double width = b.maxX - b.minX > 0 ? b.maxX - b.minX : 1;
  const double height = b.maxY - b.minY > 0 ? b.maxY - b.minY : 1;
  // The tighter side sets one scale for both axes. A 10 by 5 box in a 1024 by 1024 picture with
  // margin 16 gives min(992 / 10, 992 / 5) = 99.2 pixels per unit.
  const double room = std::min((settings.width - 2.0 * settings.margin) / width,
                               (settings.height - 2.0 * settings.margin) / height);
  const double centreX = (b.minX + b.maxX) / 2;
  const double centreY = (b.minY + b.maxY) / 2;
  const double halfW = settings.width / 2.0 / room;
  const double halfH = settings.height / 2.0 / room;
  return ViewBox{centreX - halfW, centreX + halfW, centreY - halfH, centreY + halfH};
}

void drawScene(const Scene& scene, Glyph& glyph, const RenderSettings& settings,
               Progress& progress) {
  const Color bg = settings.background;
  glClearColor(bg.getR() / 255.f, bg.getG() / 255.f, bg.getB() / 255.f, bg.getA() / 255.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  const ViewBox view = fitView(scene, settings);
  // The extra 1 keeps the depth range from being empty when the cells are flat at z = 0.
  setProjection(view, cellBounds(scene).maxZ + 1);
  drawEdges(scene, glyph, settings.edgeColor);
  drawNodes(scene, glyph, settings.width / (view.right - view.left), progress);
}

}  // namespace orl::render
