// tests/install/consumer/check_picture.cpp: checks the picture the README's program writes, read
// back with libpng itself (the host's PNG reader is internal to orlenta-gl and not installed):
// the red square and the blue triangle where the program puts them, the edge between them, the
// background around. Prints what differs; status 1 then.
#include <png.h>

#include <iostream>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: check-picture PICTURE.png\n";
    return 2;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[1])) {
    std::cerr << argv[1] << ": " << image.message << '\n';
    return 1;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    std::cerr << argv[1] << ": " << image.message << '\n';
    return 1;
  }
  const int width = static_cast<int>(image.width);
  const int height = static_cast<int>(image.height);
  if (width != 200 || height != 100) {
    std::cerr << "picture of " << width << "x" << height << "; expected 200x100\n";
    return 1;
  }
  // 200 x 100 pixels less a margin of 10 show 6 x 2 units: 30 pixels a unit, the square's
  // centre at (40, 50), the triangle's at (160, 50), the edge along row 50 between them.
  struct Expected {
    const char* what;
    int x, y;
    unsigned char r, g, b;
  };
  const Expected expected[] = {{"square", 40, 50, 230, 25, 75},   {"triangle", 160, 55, 0, 130, 200},
                               {"edge", 100, 50, 96, 96, 96},     {"background", 100, 10, 255, 255, 255},
                               {"margin", 3, 3, 255, 255, 255}};
  bool ok = true;
  for (const Expected& e : expected) {
    const unsigned char* p = &rgba[(static_cast<size_t>(e.y) * width + e.x) * 4];
    if (p[0] != e.r || p[1] != e.g || p[2] != e.b || p[3] != 255) {
      std::cerr << e.what << " at (" << e.x << ", " << e.y << ") is (" << int(p[0]) << ","
                << int(p[1]) << "," << int(p[2]) << "," << int(p[3]) << "); expected (" << int(e.r)
                << "," << int(e.g) << "," << int(e.b) << ",255)\n";
      ok = false;
    }
  }
  if (ok) std::cout << "picture: the polygons where they must be\n";
  return ok ? 0 : 1;
}
