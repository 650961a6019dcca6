// render/scene/LabelLayout.cpp: bodies of LabelLayout.h.
#include "render/scene/LabelLayout.h"

#include <hb.h>

#include <cmath>

namespace orl::render {

LabelLayout::LabelLayout(const LabelFont& font, GlyphAtlas& atlas, int pictureWidth,
                         int pictureHeight)
    : font(font),
      atlas(atlas),
      pictureWidth(pictureWidth),
      pictureHeight(pictureHeight),
      buffer(hb_buffer_create()) {}

LabelLayout::~LabelLayout() { hb_buffer_destroy(buffer); }

void LabelLayout::add(std::string_view text, PicturePoint centre, Color color) {
  if (text.empty()) return;
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0,
                     static_cast<int>(text.size()));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font.shapingFont(), buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  double advance = 0;
  for (unsigned i = 0; i < count; ++i) advance += positions[i].x_advance / 64.0;

  PlacedLabel label;
  label.text = std::string(text);
  label.width = advance;
  label.size = font.pixelSize();
  label.color = color;
  // Halfway between ascender and descender on the centre; on whole pixels.
  label.origin = {std::round(centre.x - advance / 2),
                  std::round(centre.y + (font.ascender() - font.descender()) / 2)};
  label.firstQuad = glyphQuads.size();
  const bool seen = label.origin.x < pictureWidth && label.origin.x + advance > 0 &&
                    label.origin.y - font.ascender() < pictureHeight &&
                    label.origin.y + font.descender() > 0;
  double penX = label.origin.x;
  double penY = label.origin.y;
  for (unsigned i = 0; seen && i < count; ++i) {
    const AtlasGlyph& g = atlas.glyph(infos[i].codepoint);
    if (g.width > 0 && g.height > 0) {
      const double left = std::round(penX + positions[i].x_offset / 64.0) + g.left;
      const double top = std::round(penY - positions[i].y_offset / 64.0) + g.top;
      glyphQuads.push_back({left, top, left + g.width, top + g.height, g.x, g.y});
    }
    penX += positions[i].x_advance / 64.0;
    penY -= positions[i].y_advance / 64.0;
  }
  label.quadCount = glyphQuads.size() - label.firstQuad;
  placed.push_back(std::move(label));
}

}  // namespace orl::render
