// render/Picture.h: a drawn picture's pixels, as plain values.
//
// What the raster stage hands the output stage and a program gets from drawGraph (Render.h).
// Header-only.
#ifndef ORLENTA_RENDER_PICTURE_H
#define ORLENTA_RENDER_PICTURE_H

#include <cstddef>
#include <vector>

#include "types/Color.h"

namespace orl::render {

// width x height pixels of 4 bytes (red, green, blue, alpha), rows top-down.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;

  // The pixel in column x of row y (0, 0 is the top left corner); x and y must be inside.
  Color pixel(int x, int y) const {
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return Color(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]);
  }
};

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PICTURE_H
