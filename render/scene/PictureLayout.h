// render/scene/PictureLayout.h: everything of a picture besides the node shapes themselves,
// laid out once in picture pixels: the edges cut at the drawn outlines (or at given anchors),
// with arrows, arcs and loops, and the labels.
//
// A PictureLayout is made once per picture and then only read, by every band that draws a part
// of it (each band draws what meets its rows: rowsOf tells). Owns its font, atlas and layouts.
// Bodies: PictureLayout.cpp
#ifndef ORLENTA_RENDER_SCENE_PICTURELAYOUT_H
#define ORLENTA_RENDER_SCENE_PICTURELAYOUT_H

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "render/scene/EdgeGeometry.h"
#include "render/scene/LabelLayout.h"

namespace orl::render {

struct LabelRequest {
  std::string text;
  PicturePoint centre;
  Color color;
};

struct PictureLayout {
  std::vector<EdgeGeometry> edges;
  std::vector<EdgePaint> paints;  // by edge
  // By edge: the lowest and highest picture row its line and arrowhead reach, widened by
  // half its width.
  std::vector<std::array<float, 2>> edgeRows;
  // Labels: null when there are none to draw.
  std::unique_ptr<LabelFont> font;
  std::unique_ptr<GlyphAtlas> atlas;
  std::unique_ptr<LabelLayout> labels;
  std::string fontFile;  // the labels' font file
};

// Lays out the edges of requests, with paints[i] for edge i and bends (empty, or one list per
// edge) as layoutEdges takes them, cut at outlines; fills edges, paints and edgeRows.
void layoutPictureEdges(const DrawnOutlines& outlines, const std::vector<EdgeRequest>& requests,
                        std::vector<EdgePaint> paints, PictureLayout& layout,
                        const EdgeBends& bends = {});

// The same for edges whose ends are given (the glyph's anchors), in picture pixels: straight,
// or through the edge's bends where it has any.
void layoutAnchoredEdges(const std::vector<std::array<PicturePoint, 2>>& ends,
                         const std::vector<EdgeRequest>& requests, std::vector<EdgePaint> paints,
                         PictureLayout& layout, const EdgeBends& bends = {});

// Lays out the labels in the font file at pixelSize. False, with error, when the font cannot be
// opened; no request lays out nothing and opens no font.
bool layoutPictureLabels(const std::vector<LabelRequest>& requests, const std::string& fontPath,
                         double pixelSize, int pictureWidth, int pictureHeight,
                         PictureLayout& layout, std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_SCENE_PICTURELAYOUT_H
