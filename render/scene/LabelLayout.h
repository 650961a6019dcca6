// render/scene/LabelLayout.h: node labels shaped and placed as glyph quads in picture pixels.
//
// LabelLayout shapes each label's UTF-8 text with HarfBuzz (script, direction and language
// guessed from the text, so Latin, Greek and Cyrillic take their own forms and kerning), centres
// the line on the given point (horizontally by its advance, vertically halfway between the
// font's ascender and descender), and makes one quad per inked glyph, its corners on whole
// pixels so glyphs stay crisp, with the glyph's place in the atlas. A label wholly outside the
// picture keeps its PlacedLabel but gets no quads. A GL drawer draws the quads with the atlas
// as an alpha texture in the label's colour; a vector writer sets the text itself at the
// label's origin and size. Invalid UTF-8 is shaped with replacement characters.
// Bodies: LabelLayout.cpp
#ifndef ORLENTA_RENDER_SCENE_LABELLAYOUT_H
#define ORLENTA_RENDER_SCENE_LABELLAYOUT_H

#include <string>
#include <string_view>
#include <vector>

#include "render/scene/GlyphAtlas.h"
#include "render/scene/LabelFont.h"
#include "render/scene/PicturePoint.h"
#include "types/Color.h"

struct hb_buffer_t;

namespace orl::render {

struct GlyphQuad {
  double left, top, right, bottom;  // picture pixels
  int atlasX, atlasY;               // the bitmap's top-left pixel in the atlas; same size
};

struct PlacedLabel {
  std::string text;
  PicturePoint origin;  // the start of the line on its baseline
  double width = 0;     // the line's advance, pixels
  double size = 0;      // pixels per em
  Color color;
  size_t firstQuad = 0;  // the label's quads are quads[firstQuad, firstQuad + quadCount)
  size_t quadCount = 0;
};

class LabelLayout {
 public:
  // font and atlas stay the caller's and must outlive the layout. The picture's size bounds
  // which labels get quads.
  LabelLayout(const LabelFont& font, GlyphAtlas& atlas, int pictureWidth, int pictureHeight);
  LabelLayout(const LabelLayout&) = delete;
  LabelLayout& operator=(const LabelLayout&) = delete;
  ~LabelLayout();

  // Shapes text and places it centred on centre. An empty text places nothing.
  void add(std::string_view text, PicturePoint centre, Color color);

  const std::vector<PlacedLabel>& labels() const { return placed; }
  const std::vector<GlyphQuad>& quads() const { return glyphQuads; }

 private:
  const LabelFont& font;
  GlyphAtlas& atlas;
  int pictureWidth, pictureHeight;
  hb_buffer_t* buffer;  // reused for every label; owned
  std::vector<PlacedLabel> placed;
  std::vector<GlyphQuad> glyphQuads;
};

}  // namespace orl::render

#endif  // ORLENTA_RENDER_SCENE_LABELLAYOUT_H
