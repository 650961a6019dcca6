// render/scene/GlyphAtlas.cpp: bodies of GlyphAtlas.h.
#include "render/scene/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace orl::render {

namespace {

// Pixels kept free around each glyph, so a texture's linear filter never blends in a neighbour.
constexpr int GAP = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(const LabelFont& font)
    : font(font), entries(font.glyphCount()), known(font.glyphCount(), 0) {}

const AtlasGlyph& GlyphAtlas::glyph(unsigned index) {
  static const AtlasGlyph NONE;
  if (index >= entries.size()) return NONE;
  AtlasGlyph& entry = entries[index];
  if (known[index]) return entry;
  known[index] = 1;
  FT_Face face = font.rasterFace();
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return entry;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0)
    return entry;
  entry.width = static_cast<int>(bitmap.width);
  entry.height = static_cast<int>(bitmap.rows);
  entry.left = face->glyph->bitmap_left;
  entry.top = -face->glyph->bitmap_top;
  place(entry, bitmap.buffer, bitmap.pitch);
  return entry;
}

void GlyphAtlas::place(AtlasGlyph& entry, const uint8_t* bitmap, int pitch) {
  const int w = std::min(entry.width, WIDTH - 2 * GAP);
  entry.width = w;
  if (shelfX + w + GAP > WIDTH) {  // the shelf is full: open the next below it
    shelfTop += shelfHeight;
    shelfHeight = 0;
    shelfX = 0;
  }
  entry.x = shelfX + GAP;
  entry.y = shelfTop + GAP;
  shelfX += w + GAP;
  shelfHeight = std::max(shelfHeight, entry.height + GAP);
  const int needed = shelfTop + shelfHeight + GAP;
  if (needed > rows) {
    rows = needed;
    coverage.resize(static_cast<size_t>(rows) * WIDTH, 0);
  }
  for (int row = 0; row < entry.height; ++row)
    std::memcpy(&coverage[static_cast<size_t>(entry.y + row) * WIDTH + entry.x],
                bitmap + static_cast<ptrdiff_t>(row) * pitch, static_cast<size_t>(w));
}

}  // namespace orl::render
