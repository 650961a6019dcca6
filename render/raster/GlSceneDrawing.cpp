// render/raster/GlSceneDrawing.cpp: bodies of GlSceneDrawing.h.
#include "render/raster/GlSceneDrawing.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "host/gl/OffscreenContext.h"
#include "render/raster/GlPictureDrawing.h"
#include "render/raster/LabelCompositing.h"
#include "render/raster/RasteriserFacts.h"
#include "render/scene/Turn.h"

namespace orl::render {

namespace {

// The projection of every band: picture pixels from the bottom-left corner in x and y, z from
// -1 to 1. The plane reaches it through the Scene's mapping, worked out in double.
void setProjection(int width, int height) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// The model-view matrix (column-major) that takes a node's unit cell to its place in the
// projection's coordinates: the node's translation, turn about z and scale, then the view's
// mapping, all composed in double, so that only moderate numbers reach GL's floats.
std::array<GLdouble, 16> cellMatrix(const Scene& drawing, const NodePlacement& p) {
  const Turn turn = turnOf(p.rotation);
  const double k = drawing.pixelsPerUnit;
  const double sx = p.size.x() * k;
  const double sy = p.size.y() * k;
  const auto at = drawing.toPicture(p.position.x(), p.position.y(), p.position.z());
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

bool overlaps(double low, double high, const std::array<double, 2>& range) {
  return high >= range[0] && low <= range[1];
}

void drawNodes(const Scene& drawing, Glyph& glyph, const std::array<double, 2>& range,
               const std::function<void()>& nodeDrawn) {
  int sinceFlush = 0;
  const PreparedGraph& scene = *drawing.graph;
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

void drawRows(const Scene& drawing, Glyph& glyph,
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
  drawNodes(drawing, glyph, range, nodeDrawn);
}

void drawLabels(const Scene& drawing, std::vector<unsigned char>& pixels) {
  if (drawing.layout.labels == nullptr) return;
  compositeLabels(*drawing.layout.labels, *drawing.layout.atlas, drawing.width, drawing.height,
                  pixels);
}

}  // namespace orl::render
