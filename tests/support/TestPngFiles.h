// tests/support/TestPngFiles.h: small PNG pictures written for the texture tests.
//
// appendPixel() adds one colour to RGBA data; quartersRgba() is an 8x8 picture in four
// single-colour quarters; writeTestPng() writes RGBA data as a PNG and reports a failed write
// as a test failure with libpng's message; writeTempPng() does so at a temporary path (see
// TempPath.h) and adds the path to the caller's list of files to remove. Header-only.
#ifndef ORLENTA_TESTS_SUPPORT_TESTPNGFILES_H
#define ORLENTA_TESTS_SUPPORT_TESTPNGFILES_H

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "tests/support/TempPath.h"
#include "types/Color.h"

namespace orl::testsupport {

inline void appendPixel(std::vector<unsigned char>& rgba, Color c) {
  rgba.insert(rgba.end(), {c.getR(), c.getG(), c.getB(), c.getA()});
}

// 8x8 pixels in four quarters, top as the file is read (first row first).
inline std::vector<unsigned char> quartersRgba(Color topLeft, Color topRight, Color bottomLeft,
                                               Color bottomRight) {
  std::vector<unsigned char> rgba;
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column)
      appendPixel(rgba, row < 4 ? (column < 4 ? topLeft : topRight)
                                : (column < 4 ? bottomLeft : bottomRight));
  return rgba;
}

// Writes the picture at path with libpng's own simplified writer, so that the host's tests
// need none of the render library; a failure fails the test with libpng's message.
inline void writeTestPng(const std::string& path, int width, int height,
                         const std::vector<unsigned char>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr))
      << path << ": " << image.message;
  png_image_free(&image);
}

// Writes the picture at tempPath(stem), adds that path to files (for the caller to remove)
// and returns it.
inline std::string writeTempPng(const std::string& stem, int width, int height,
                                const std::vector<unsigned char>& rgba,
                                std::vector<std::string>& files) {
  const std::string path = tempPath(stem);
  writeTestPng(path, width, height, rgba);
  files.push_back(path);
  return path;
}

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_SUPPORT_TESTPNGFILES_H
