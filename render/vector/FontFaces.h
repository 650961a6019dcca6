// render/vector/FontFaces.h: the fonts of a scene's labels, checked once, for the writers.
//
// A label names its font by file. Before a writer uses one, the file is opened with FreeType
// once: a file that is not a font is reported once on orl::warning() and its labels fall back
// to the sans-serif font (a broken face would put the whole Cairo drawing into an error state).
// face() gives Cairo the file itself (through a fontconfig pattern naming it), so the PDF embeds
// exactly that font; cssFont() gives the SVG the font's family, weight and style, which a viewer
// finds among its installed fonts. Owns its Cairo faces. Not thread-safe. Bodies: FontFaces.cpp
#ifndef ORLENTA_RENDER_VECTOR_FONTFACES_H
#define ORLENTA_RENDER_VECTOR_FONTFACES_H

#include <cairo.h>

#include <map>
#include <string>

namespace orl::render {

class FontFaces {
 public:
  FontFaces() = default;
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;
  ~FontFaces();

  // The Cairo face of the font file; the sans-serif face for "" or a file that is not a font;
  // null when fontconfig finds no sans-serif font either (such labels are not drawn). Owned by
  // this object.
  cairo_font_face_t* face(const std::string& file);

  // CSS declarations for the file, as "font-family:'DejaVu Sans';font-weight:bold";
  // "font-family:sans-serif" for "" or a file that is not a font.
  const std::string& cssFont(const std::string& file);

 private:
  struct Font {
    bool readable = false;
    std::string css;
    cairo_font_face_t* face = nullptr;  // owned; made on first use
    bool faceless = false;              // no face could be made: none is tried again
  };
  Font& font(const std::string& file);

  std::map<std::string, Font> fonts;
};

}  // namespace orl::render

#endif  // ORLENTA_RENDER_VECTOR_FONTFACES_H
