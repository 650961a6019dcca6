// tests/support/Picture.h: pixels read back from a context or a PNG file, the one picture probe
// of the suites.
//
// Picture keeps the rows top-down, as OffscreenContext::readPixels and PNG files give them, and
// names the row convention at every read: atTop(x, row) counts rows from the top (as PNG files,
// the scene's picture points and the vector pictures do), atBottom(x, row) from the bottom (as
// GL and its view coordinates do). Both take x from the left; a pixel outside the picture is an
// assertion. Header-only.
#ifndef ORLENTA_TESTS_SUPPORT_PICTURE_H
#define ORLENTA_TESTS_SUPPORT_PICTURE_H

#include <cassert>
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

  // The pixel in column x (from the left) and row `row` counted from the top.
  Color atTop(int x, int row) const {
    assert(x >= 0 && x < width && row >= 0 && row < height && "pixel outside the picture");
    const size_t i = (static_cast<size_t>(row) * width + x) * 4;
    return Color(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
  }
  // The pixel in column x (from the left) and row `row` counted from the bottom, as GL counts.
  Color atBottom(int x, int row) const { return atTop(x, height - 1 - row); }
  // How many pixels have exactly that colour.
  size_t count(Color c) const {
    size_t n = 0;
    for (int row = 0; row < height; ++row)
      for (int x = 0; x < width; ++x) n += atTop(x, row) == c;
    return n;
  }
  // Whether c is among the pixels within one pixel of (x, row from the bottom).
  bool nearBottom(int x, int row, Color c) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (atBottom(x + dx, row + dy) == c) return true;
    return false;
  }

  // Rows top-down, 4 bytes a pixel.
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_SUPPORT_PICTURE_H
