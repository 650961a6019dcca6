// render/scene/GlyphAtlas.h: the glyphs of a label font rasterised once into one coverage image.
//
// Each glyph a label needs is rasterised by FreeType (antialiased, 8-bit coverage) the first time
// it is asked for and packed into the atlas, shelf by shelf: a row of glyphs as high as its
// tallest, the next row below. The atlas is WIDTH pixels wide and grows in height as glyphs come;
// a drawer uploads it as one alpha texture (or a vector writer ignores it and sets the text).
// Entries never move once placed, so quads laid out earlier stay valid as the atlas grows.
// Bodies: GlyphAtlas.cpp
#ifndef ORLENTA_RENDER_SCENE_GLYPHATLAS_H
#define ORLENTA_RENDER_SCENE_GLYPHATLAS_H

#include <cstdint>
#include <vector>

#include "render/scene/LabelFont.h"

namespace orl::render {

// Where a glyph's bitmap lies in the atlas, and where it goes relative to the glyph's origin
// on the baseline (left and top in pixels, y down: top is negative above the baseline).
struct AtlasGlyph {
  int x = 0, y = 0;  // the bitmap's top-left pixel in the atlas
  int width = 0, height = 0;
  int left = 0, top = 0;
};

class GlyphAtlas {
 public:
  static constexpr int WIDTH = 1024;

  // The font stays the caller's and must outlive the atlas.
  explicit GlyphAtlas(const LabelFont& font);

  // The glyph's entry, rasterised and placed on first use. A glyph FreeType cannot render, or
  // one with no ink (a space), has an empty bitmap.
  const AtlasGlyph& glyph(unsigned index);

  int width() const { return WIDTH; }
  int height() const { return rows; }
  // Coverage, 0 to 255, row after row from the top; width() * height() bytes.
  const std::vector<uint8_t>& pixels() const { return coverage; }

 private:
  void place(AtlasGlyph& entry, const uint8_t* bitmap, int pitch);

  const LabelFont& font;
  std::vector<AtlasGlyph> entries;  // by glyph index
  std::vector<uint8_t> known;       // by glyph index: 1 once rasterised
  std::vector<uint8_t> coverage;
  int rows = 0;
  // The open shelf: its top row, its height so far, the next free column.
  int shelfTop = 0, shelfHeight = 0, shelfX = 0;
};

}  // namespace orl::render

#endif  // ORLENTA_RENDER_SCENE_GLYPHATLAS_H
