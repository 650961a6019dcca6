// tests/support/Picture.h: pixels read back from a context or a PNG file,
// addressed with y from the bottom as GL draws them.
#ifndef ORLENTA_TESTS_SUPPORT_PICTURE_H
#define ORLENTA_TESTS_SUPPORT_PICTURE_H

#include <cstddef>
#include <utility>
#include <vector>

#include "types/Color.h"

namespace orl::testsupport {

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, std::vector<unsigned char> topDownRgba)
      : width(width), height(height), rgba(std::move(topDownRgba)) {}

  // The pixel in column x (from the left) and row y (from the bottom).
  Color at(int x, int y) const {
    const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    return Color(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
  }
  // How many pixels have exactly that colour.
  size_t count(Color c) const {
    size_t n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) n += at(x, y) == c;
    return n;
  }
  // Whether c is among the pixels within one pixel of (x, y).
  bool near(int x, int y, Color c) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (at(x + dx, y + dy) == c) return true;
    return false;
  }

  // Rows top-down, 4 bytes a pixel.
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_SUPPORT_PICTURE_H
