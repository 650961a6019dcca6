// render/vector/FontFaces.cpp: bodies of FontFaces.h.
#include "render/vector/FontFaces.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "host/core/Diagnostics.h"

namespace orl::render {
namespace {

constexpr const char* SANS_SERIF_CSS = "font-family:sans-serif";

// A family name fit to stand between single quotes in CSS: quotes, backslashes and control
// characters dropped.
std::string quotableFamily(const char* family) {
  std::string text;
  for (const char* c = family; *c != '\0'; ++c)
    if (*c != '\'' && *c != '\\' && static_cast<unsigned char>(*c) >= 0x20) text += *c;
  return text;
}

// Opens the file with FreeType to learn whether it is a font, and its CSS description.
bool describeFont(const std::string& file, std::string& css, std::string& why) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    why = "FreeType could not start";
    return false;
  }
  FT_Face face = nullptr;
  const FT_Error failed = FT_New_Face(library, file.c_str(), 0, &face);
  if (failed == 0) {
    const char* family = face->family_name != nullptr ? face->family_name : "";
    css = "font-family:'" + quotableFamily(family) + "'";
    if ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0) css += ";font-weight:bold";
    if ((face->style_flags & FT_STYLE_FLAG_ITALIC) != 0) css += ";font-style:italic";
    FT_Done_Face(face);
  } else {
    why = "FreeType error " + std::to_string(failed) +
          "; expected a TrueType, OpenType or Type 1 font";
  }
  FT_Done_FreeType(library);
  return failed == 0;
}

// The file fontconfig gives for sans-serif; "" when it gives none. Cairo's own "toy" faces would
// find it too, but in Cairo 1.16 each leaves a fontconfig pattern behind.
std::string sansSerifFile() {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  if (pattern == nullptr) return "";
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* found = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &found) == FcResultMatch)
    file = reinterpret_cast<const char*>(found);
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

// A Cairo face that draws the font file (checked to be a font).
cairo_font_face_t* faceOfFile(const std::string& file) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file.c_str()));
  FcPatternAddInteger(pattern, FC_INDEX, 0);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
  FcPatternDestroy(pattern);
  return face;
}

}  // namespace

FontFaces::~FontFaces() {
  for (auto& entry : fonts)
    if (entry.second.face != nullptr) cairo_font_face_destroy(entry.second.face);
}

FontFaces::Font& FontFaces::font(const std::string& file) {
  auto found = fonts.find(file);
  if (found != fonts.end()) return found->second;
  Font& f = fonts[file];
  f.css = SANS_SERIF_CSS;
  if (file.empty()) return f;
  std::string why;
  f.readable = describeFont(file, f.css, why);
  if (!f.readable) {
    f.css = SANS_SERIF_CSS;
    warning() << "font '" << file << "' is not used, its labels are drawn in sans-serif: " << why
              << std::endl;
  }
  return f;
}

cairo_font_face_t* FontFaces::face(const std::string& file) {
  Font& f = font(file);
  if (f.face != nullptr || f.faceless) return f.face;
  if (f.readable) {
    f.face = faceOfFile(file);
    return f.face;
  }
  // The sans-serif file, checked like any other (without a warning: the user did not name it).
  const std::string sansSerif = sansSerifFile();
  std::string css, why;
  if (!sansSerif.empty() && describeFont(sansSerif, css, why)) f.face = faceOfFile(sansSerif);
  f.faceless = f.face == nullptr;
  return f.face;
}

const std::string& FontFaces::cssFont(const std::string& file) { return font(file).css; }

}  // namespace orl::render
