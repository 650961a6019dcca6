// render/raster/GlPictureDrawing.h: edge geometry and label quads drawn with OpenGL.
//
// Everything here draws into the current GL context with the projection that
// setPicturePixels sets: picture pixels, y down, the whole picture's (a band renderer moves the
// viewport, not the projection, so each band rasterises exactly as the whole picture would).
// Edges are line strips of their width in pixels and arrowheads filled triangles, blended over
// what is drawn. Labels are quads textured with the glyph atlas as an alpha texture, sampled
// texel for pixel (the quads sit on whole pixels), in their colour. State changed is put back:
// blending, texturing, the line width and the current colour; the matrices are the caller's.
// Bodies: GlPictureDrawing.cpp
#ifndef ORLENTA_RENDER_RASTER_GLPICTUREDRAWING_H
#define ORLENTA_RENDER_RASTER_GLPICTUREDRAWING_H

#include <array>
#include <cmath>
#include <vector>

#include "render/scene/EdgeGeometry.h"
#include "render/scene/LabelLayout.h"
#include "types/Color.h"

namespace orl::render {

// Loads the projection of a width x height picture in pixels (y down) and an identity
// model-view matrix, which stays the current matrix mode.
void setPicturePixels(int width, int height);

// Draws each geometry with the paint of the same index.
void drawEdges(const std::vector<EdgeGeometry>& geometry, const std::vector<EdgePaint>& paints);

// The same for the geometries whose rows (lowest and highest picture row, by geometry) meet
// [firstRow, lastRow]: what a band of those rows needs.
void drawEdges(const std::vector<EdgeGeometry>& geometry, const std::vector<EdgePaint>& paints,
               const std::vector<std::array<float, 2>>& rows, double firstRow, double lastRow);

// The glyph atlas as a texture of the current context. Owns the texture name; delete it while
// that context is current. Not copyable.
class GlAtlasTexture {
 public:
  GlAtlasTexture() = default;
  GlAtlasTexture(const GlAtlasTexture&) = delete;
  GlAtlasTexture& operator=(const GlAtlasTexture&) = delete;
  ~GlAtlasTexture();

  // (Re)loads the atlas's pixels into the texture.
  void upload(const GlyphAtlas& atlas);
  // Draws every label's quads in its colour; only those of the labels that meet picture rows
  // [firstRow, lastRow] when given (a band's rows).
  void drawLabels(const LabelLayout& labels, double firstRow = -INFINITY,
                  double lastRow = INFINITY) const;

 private:
  unsigned int texture = 0;
  int width = 0;
  int height = 0;
};

}  // namespace orl::render

#endif  // ORLENTA_RENDER_RASTER_GLPICTUREDRAWING_H
