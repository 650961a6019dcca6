// render/raster/GlPictureDrawing.cpp: bodies of GlPictureDrawing.h.
#include "render/raster/GlPictureDrawing.h"

#include <GL/gl.h>

#include <cmath>

#include "host/gl/OffscreenContext.h"

namespace orl::render {

namespace {

void setColor(Color c) { glColor4ub(c.getR(), c.getG(), c.getB(), c.getA()); }

// Puts back the state the drawers change.
class SavedState {
 public:
  SavedState() {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT |
                 GL_TEXTURE_BIT);
  }
  ~SavedState() { glPopAttrib(); }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;
};

}  // namespace

void setPicturePixels(int width, int height) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, height, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void drawEdges(const std::vector<EdgeGeometry>& geometry, const std::vector<EdgePaint>& paints) {
  drawEdges(geometry, paints, {}, -INFINITY, INFINITY);
}

void drawEdges(const std::vector<EdgeGeometry>& geometry, const std::vector<EdgePaint>& paints,
               const std::vector<std::array<float, 2>>& rows, double firstRow, double lastRow) {
  SavedState saved;
  glDisable(GL_TEXTURE_2D);
  // Blending only for translucent edges: every other state the software rasteriser meets costs
  // it a shader compiled per context.
  glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  bool blending = false;
  // Widths are picture pixels, of which a supersampled framebuffer has several a side.
  const double lineScale = OffscreenContext::currentSupersampling();
  for (size_t i = 0; i < geometry.size() && i < paints.size(); ++i) {
    if (i < rows.size() && (rows[i][1] < firstRow || rows[i][0] > lastRow)) continue;
    const EdgeGeometry& g = geometry[i];
    const bool translucent = paints[i].color.getA() < 255;
    if (translucent != blending) {
      blending = translucent;
      if (blending)
        glEnable(GL_BLEND);
      else
        glDisable(GL_BLEND);
    }
    setColor(paints[i].color);
    if (g.line.size() >= 2) {
      glLineWidth(static_cast<float>(paints[i].width * lineScale));
      glBegin(GL_LINE_STRIP);
      for (const PicturePoint& p : g.line) glVertex2d(p.x, p.y);
      glEnd();
    }
    if (g.hasArrow) {
      glBegin(GL_TRIANGLES);
      for (const PicturePoint& p : g.arrow) glVertex2d(p.x, p.y);
      glEnd();
    }
  }
}

GlAtlasTexture::~GlAtlasTexture() {
  if (texture != 0) glDeleteTextures(1, &texture);
}

void GlAtlasTexture::upload(const GlyphAtlas& atlas) {
  if (texture == 0) glGenTextures(1, &texture);
  width = atlas.width();
  height = atlas.height();
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width, height > 0 ? height : 1, 0, GL_ALPHA,
               GL_UNSIGNED_BYTE, height > 0 ? atlas.pixels().data() : nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void GlAtlasTexture::drawLabels(const LabelLayout& labels, double firstRow, double lastRow) const {
  if (texture == 0 || width == 0 || height == 0) return;
  SavedState saved;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const double perX = 1.0 / width;
  const double perY = 1.0 / height;
  glBegin(GL_QUADS);
  for (const PlacedLabel& label : labels.labels()) {
    // A line's ink lies within a size of its baseline.
    if (label.origin.y + label.size < firstRow || label.origin.y - 2 * label.size > lastRow)
      continue;
    setColor(label.color);
    for (size_t k = label.firstQuad; k < label.firstQuad + label.quadCount; ++k) {
      const GlyphQuad& q = labels.quads()[k];
      const double s0 = q.atlasX * perX;
      const double t0 = q.atlasY * perY;
      const double s1 = (q.atlasX + (q.right - q.left)) * perX;
      const double t1 = (q.atlasY + (q.bottom - q.top)) * perY;
      glTexCoord2d(s0, t0), glVertex2d(q.left, q.top);
      glTexCoord2d(s1, t0), glVertex2d(q.right, q.top);
      glTexCoord2d(s1, t1), glVertex2d(q.right, q.bottom);
      glTexCoord2d(s0, t1), glVertex2d(q.left, q.bottom);
    }
  }
  glEnd();
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace orl::render
