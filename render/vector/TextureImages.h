// render/vector/TextureImages.h: polygon textures as Cairo images, for the vector writers.
//
// The polygon entity maps a texture over a polygon's unit square modulated by its fill colour
// (GL_MODULATE: each component times the fill's). A vector picture has no such mode, so the
// writers embed the product: image(path, fill) is the PNG file read once, times the fill colour,
// as a premultiplied Cairo image, made once per pair. A file that does not read is reported once
// on orl::warning(), as the entity reports it, and the polygon is drawn untextured.
// Owns the images it made (released with it). Not thread-safe. Bodies: TextureImages.cpp
#ifndef ORLENTA_RENDER_VECTOR_TEXTUREIMAGES_H
#define ORLENTA_RENDER_VECTOR_TEXTUREIMAGES_H

#include <cairo.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "types/Color.h"

namespace orl::render {

class TextureImages {
 public:
  TextureImages() = default;
  TextureImages(const TextureImages&) = delete;
  TextureImages& operator=(const TextureImages&) = delete;
  ~TextureImages();

  // The texture at path times fill, as a CAIRO_FORMAT_ARGB32 image whose first row is the top of
  // the PNG; null when the file does not read. Owned by this object.
  cairo_surface_t* image(const std::string& path, Color fill);

 private:
  struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // 4 bytes a pixel, rows top-down
  };
  // The file's pixels, read on first use; nullopt when it does not read (warned then).
  const std::optional<Decoded>& decoded(const std::string& path);

  std::map<std::string, std::optional<Decoded>> files;
  std::map<std::pair<std::string, unsigned>, cairo_surface_t*> images;  // (path, fill) -> owned
};

}  // namespace orl::render

#endif  // ORLENTA_RENDER_VECTOR_TEXTUREIMAGES_H
